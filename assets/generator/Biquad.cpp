/*
 * Derives second-order filter coefficients from a frequency and a Q, then filters one sample at a
 * time. Process carries the last two inputs and outputs in the object, so each sound needs its own
 * filter and must feed its samples in order.
 */
#include "Biquad.h"

#include <cmath>

#include "Wave.h"

namespace {

struct Coeffs {
    double cosw, alpha;
};

Coeffs Prepare(double freq, double q) {
    const double w = 2 * M_PI * freq / Wave::kRate;
    return {std::cos(w), std::sin(w) / (2 * q)};
}

}  // namespace

// Dividing by a0 here spares Process a division per sample.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(double freq, double q) {
    const Coeffs c = Prepare(freq, q);
    return Biquad((1 - c.cosw) / 2, 1 - c.cosw, (1 - c.cosw) / 2, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha);
}

Biquad Biquad::HighPass(double freq, double q) {
    const Coeffs c = Prepare(freq, q);
    return Biquad((1 + c.cosw) / 2, -(1 + c.cosw), (1 + c.cosw) / 2, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha);
}

Biquad Biquad::BandPass(double freq, double q) {
    const Coeffs c = Prepare(freq, q);
    return Biquad(c.alpha, 0, -c.alpha, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha);
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot is filled first; otherwise both would end up holding x.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}
