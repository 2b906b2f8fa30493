#pragma once
// What the table and its animations ask of the screens (UIManager): the input
// blocker, the announcement line, the auto-complete button, the draw mode
// picked on the mode screen, the move, time and score texts, and sounds. The
// screen manager implements it.

#include <string>

class TableScreens {
public:
    virtual ~TableScreens() = default;

    // The full-screen blocker that swallows every touch while animations run.
    virtual void SetInputBlocked(bool blocked) = 0;
    virtual bool InputBlocked() const = 0;
    // Shows the one-line announcement, fading it in over 0.15 s.
    virtual void ShowAnnouncement(const std::string& text) = 0;
    // Fades the announcement out over the given seconds, then hides it.
    virtual void HideAnnouncement(float seconds) = 0;
    virtual void ShowAutoComplete(bool shown) = 0;
    // The draw mode chosen on the mode screen: true for draw one.
    virtual bool IsDraw1Pick() const = 0;
    // Plays a named sound effect; a missing sound is silently skipped.
    virtual void PlaySound(const std::string& name) = 0;
    // Plays the next sound of the rising foundation sequence.
    virtual void PlayFoundation() = 0;
    // Writes "Move " and the session's move count.
    virtual void UpdateStep() = 0;
    // Writes the play time as mm:ss, or hh:mm:ss from one hour on.
    virtual void CaculateTime(int totalSeconds) = 0;
    virtual void SetScoreText(const std::string& text) = 0;
    // Layout units a banner lifts the footer strip by (the table keeps its
    // piles above the footer).
    virtual float FooterRaise() const { return 0; }
};
