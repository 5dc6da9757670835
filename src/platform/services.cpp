#include "platform/services.h"

Services& services()
{
    static Services installed;
    return installed;
}
