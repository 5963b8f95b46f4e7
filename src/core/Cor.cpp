#include "core/Cor.h"

namespace koru {

unsigned CorRGB(TCor cor)
{
    const auto c = quint32(cor);
    if ((c >> 24) == 0xFF) {
        // System colours, as a light desktop theme shows them.
        switch (c & 0xFF) {
        case 5: return 0xFFFFFF;    // window
        case 8: return 0x000000;    // window text
        case 20: return 0xFFFFFF;   // button highlight
        default: return 0xF0F0F0;   // button face and the other panel colours
        }
    }
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

} // namespace koru
