#pragma once
// The record files closed for a backup or a restore, and opened again should it fail, so that
// work goes on with the same files (no working file emptied, nothing created).

#include "core/storage/record_file.h"

#include <vector>

namespace maintenance {

// Every record file of the program (the handles of UnitGlo).
const std::vector<RecordFile*>& allRecordFiles();

class ClosedDataFiles {
public:
    // Closes the data files (UnitGlo::CloseDataFiles), remembering which of them were open.
    ClosedDataFiles();
    // Opens again those that were open; IoError when one cannot be opened.
    void reopen();

private:
    std::vector<RecordFile*> closed_;
};

}  // namespace maintenance
