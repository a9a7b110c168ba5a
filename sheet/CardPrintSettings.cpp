/*
 * Maps a stored print setting number to PrintSetting, and reads any unknown value as Ask.
 */
#include "sheet/CardPrintSettings.h"

namespace tolvek {

PrintSetting PrintSettingFrom(int stored) {
    switch (stored) {
        case 1: return PrintSetting::Yes;
        case 2: return PrintSetting::No;
        default: return PrintSetting::Ask;
    }
}

}  // namespace tolvek
