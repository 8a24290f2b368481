#pragma once

// Timing helpers the benchmarks share.

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

inline double Ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

inline double Medyan(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Milliseconds of each of `tekrar` runs of `is`, after one warm-up run.
inline std::vector<double> Sureler(int tekrar, const std::function<void()>& is) {
    is();
    std::vector<double> sureler;
    sureler.reserve(static_cast<size_t>(tekrar));
    for (int i = 0; i < tekrar; ++i) {
        QElapsedTimer t;
        t.start();
        is();
        sureler.push_back(Ms(t));
    }
    return sureler;
}
