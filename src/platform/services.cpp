#include "platform/services.h"

#include "core/shared/unitglo_state.h"

Services& services()
{
    static Services installed;
    return installed;
}

int Choice::VyborIzTreh(const QString& first, const QString& second, const QString& third,
                        const QString& caption)
{
    UnitGlo::OtvetWibor = choose(first, second, third, caption);
    return UnitGlo::OtvetWibor;
}
