#pragma once
// A second-order filter (the usual audio-cookbook low-pass, high-pass and
// band-pass forms), used to colour noise into card slides and snaps.

class Biquad {
public:
    static Biquad LowPass(double freq, double q = 0.707);
    static Biquad HighPass(double freq, double q = 0.707);
    static Biquad BandPass(double freq, double q);

    float Process(float x);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
