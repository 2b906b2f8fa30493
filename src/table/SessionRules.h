#pragma once
// The rules' view of the running game, answered by the session: Vegas or
// not, the player's draw setting, and where a won desk is recorded.

#include "model/RulesContext.h"
#include "table/TableSession.h"

class SessionRules : public RulesContext {
public:
    explicit SessionRules(TableSession& session) : session_(session) {}
    bool IsVegas() const override { return session_.IsVegas(); }
    bool IsDrawOne() const override { return session_.IsDrawOne(); }
    void SetWin() override { session_.GameState().isWin = true; }

private:
    TableSession& session_;
};
