#include "scale_factor_guard.h"

#include <cstdio>
#include <cstdlib>

#include "scale_factor.h"

namespace ombrix {

// Called first in main, before any second thread starts, so the environment is read and
// changed without a race.
void dropInsaneScaleFactor() {
    const char* text = std::getenv("QT_SCALE_FACTOR");  // NOLINT(concurrency-mt-unsafe)
    if (text == nullptr || saneScaleFactor(text)) return;
    std::fprintf(stderr, "Ombrix: QT_SCALE_FACTOR=%s is ignored: a scale factor from %g to %g is taken\n", text,
                 kMinScaleFactor, kMaxScaleFactor);
    unsetenv("QT_SCALE_FACTOR");  // NOLINT(concurrency-mt-unsafe)
}

}  // namespace ombrix
