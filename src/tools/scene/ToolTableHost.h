#pragma once
// What the table asks of a session and of the screens, for the tool's scene:
// a game record and a draw setting of its own, no clock, no score, no
// sounds, and a footer raised by the height of the tool's control panel so
// that the table keeps above it.

#include "model/CurrentGameState.h"
#include "table/TableScreens.h"
#include "table/TableSession.h"

class ToolTableHost : public TableSession, public TableScreens {
public:
    explicit ToolTableHost(float footerRaise) : footerRaise_(footerRaise) {}

    CurrentGameState& GameState() override { return game_; }
    bool IsDrawOne() override { return drawOne_; }
    void SetDrawOne(bool drawOne) override { drawOne_ = drawOne; }
    void NewGame() override {}
    void StartPlay() override {}
    void Move() override {}
    void ChangeScore(int) override {}
    void EndPlay() override {}
    void SetPause(bool) override {}

    void SetInputBlocked(bool blocked) override { blocked_ = blocked; }
    bool InputBlocked() const override { return blocked_; }
    void ShowAnnouncement(const std::string&) override {}
    void HideAnnouncement(float) override {}
    void ShowAutoComplete(bool) override {}
    bool IsDraw1Pick() const override { return true; }
    void PlaySound(const std::string&) override {}
    void PlayFoundation() override {}
    void UpdateStep() override {}
    void CaculateTime(int) override {}
    void SetScoreText(const std::string&) override {}
    float FooterRaise() const override { return footerRaise_; }

private:
    CurrentGameState game_;
    bool drawOne_ = true;  // a first start's setting
    float footerRaise_;
    bool blocked_ = false;
};
