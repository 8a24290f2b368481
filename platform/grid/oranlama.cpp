#include "platform/grid/oranlama.h"

#include <algorithm>
#include <numeric>

namespace grid {

std::vector<int> OrantiliGenislikler(const std::vector<int>& agirliklar, int genislik) {
    const long long toplam = std::accumulate(agirliklar.begin(), agirliklar.end(), 0LL);
    if (toplam <= 0)
        return {};
    // Integer division truncates towards zero; a grid narrower than the allowance gets no
    // negative widths.
    const long long birim = std::max(0LL, (static_cast<long long>(genislik) - OranPayi) / toplam);
    std::vector<int> genislikler;
    genislikler.reserve(agirliklar.size());
    for (const int agirlik : agirliklar)
        genislikler.push_back(static_cast<int>(std::max(0LL, agirlik * birim)));
    return genislikler;
}

std::vector<int> OrantiliGenislikler(const std::vector<int>& agirliklar, int genislik,
                                     const std::vector<int>& enAzlar) {
    std::vector<int> genislikler = OrantiliGenislikler(agirliklar, genislik);
    if (genislikler.empty() || enAzlar.size() != agirliklar.size())
        return genislikler;
    // Columns held at their least width leave the rest to the others; holding one can push another
    // below its own least width, so repeat until nothing changes.
    std::vector<bool> sabit(agirliklar.size(), false);
    for (bool degisti = true; degisti;) {
        degisti = false;
        for (size_t i = 0; i < agirliklar.size(); ++i)
            if (!sabit[i] && agirliklar[i] > 0 && genislikler[i] < enAzlar[i]) {
                sabit[i] = true;
                degisti = true;
            }
        if (!degisti)
            break;
        std::vector<int> kalanAgirliklar;
        int kalanGenislik = genislik;
        for (size_t i = 0; i < agirliklar.size(); ++i) {
            if (sabit[i])
                kalanGenislik -= enAzlar[i];
            else
                kalanAgirliklar.push_back(agirliklar[i]);
        }
        const std::vector<int> kalan = OrantiliGenislikler(kalanAgirliklar, kalanGenislik);
        for (size_t i = 0, k = 0; i < agirliklar.size(); ++i) {
            if (sabit[i])
                genislikler[i] = enAzlar[i];
            else
                genislikler[i] = kalan.empty() ? 0 : kalan[k++];
        }
    }
    return genislikler;
}

} // namespace grid
