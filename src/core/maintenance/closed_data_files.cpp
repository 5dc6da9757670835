/*
 * Closes the program's record files for a backup or a restore and remembers exactly those it shut,
 * so that reopen() opens only those again; the list of handles is built once and shared by every
 * call.
 */
#include "core/maintenance/closed_data_files.h"

#include "core/shared/unitglo_state.h"

namespace maintenance {

const std::vector<RecordFile*>& allRecordFiles()
{
    using namespace UnitGlo;
    static const std::vector<RecordFile*> all = {&FAnketi,  &FArhAnket, &FRabAnket, &FIstor,   &FKartIsh,
                                                 &FArhIsh,  &FRabIsh,   &FSotrKod,  &FRabSotr, &FFirmKod,
                                                 &FRabFirm, &FSpisFil,  &FSpSoisp,  &FShablon, &FDostup};
    return all;
}

ClosedDataFiles::ClosedDataFiles()
{
    std::vector<RecordFile*> open;
    for (RecordFile* file : allRecordFiles())
        if (file->isOpen())
            open.push_back(file);
    UnitGlo::CloseDataFiles();
    // A file is remembered only if it was open before the close and is closed after it, so reopen
    // never touches a file the close left open.
    for (RecordFile* file : open)
        if (!file->isOpen())
            closed_.push_back(file);
}

void ClosedDataFiles::reopen()
{
    for (RecordFile* file : closed_)
        if (!file->isOpen())
            file->openOrCreate();
}

}  // namespace maintenance
