/*
 * Holds the one Services record, made with every slot null on first use, and stores each three-way
 * answer in UnitGlo::OtvetWibor.
 */
#include "platform/services.h"

#include "core/shared/unitglo_state.h"

Services& services()
{
    static Services installed;
    return installed;
}

int Choice::VyborIzTreh(const QString& first, const QString& second, const QString& third,
                        const QString& caption, const QString& line)
{
    UnitGlo::OtvetWibor = choose(first, second, third, caption, line);
    return UnitGlo::OtvetWibor;
}
