#pragma once
// The points of scored events in standard and Vegas play, and the time bonus.

class ScoreRules {
public:
    // Points of one move event between location codes (piles 0..6, foundations
    // 7..10, waste 11, stock 12); a turn-over of a face-down pile card is +5 in
    // standard play and not scored in Vegas.
    static int Points(int fromLocationCode, int toLocationCode, bool isOpenCardScore, bool vegas);

    // Final score of a finished standard game: with S = max(score, 0) and t whole
    // seconds, 11 * S - 10 * t when t < S, else S; never below 0.
    static int TimeBonus(int score, int seconds);

    // Outside Vegas the score never stays below 0.
    static int Floor(int score, bool vegas) { return !vegas && score < 0 ? 0 : score; }
};
