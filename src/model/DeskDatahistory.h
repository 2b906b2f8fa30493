#pragma once
// One undo snapshot: the desk and counters before an action, and what moved.

#include "base/Vector3.h"
#include "model/DeskData.h"

struct DeskDatahistory {
    DeskData deskData;           // deep copy of the desk before the action
    int score = 0;               // score before the action
    int rerollCount = 0;         // stock-recycle counter before the action
    int CardID = -1;             // the moved card, -1 for a stock click
    int ParentID = -1;           // the card it lay on, -1 for a slot, the waste or a stock click
    Vector3 LastPos;             // world position the card started from
    cardStatus ParentStatus = cardStatus::inFoundation;  // inStock when there was no parent card

    DeskDatahistory() = default;
    DeskDatahistory(const DeskData& desk, int score_, int rerollCount_, int cardID, int parentID, Vector3 lastPos,
                    cardStatus parentStatus)
        : deskData(desk), score(score_), rerollCount(rerollCount_), CardID(cardID), ParentID(parentID),
          LastPos(lastPos), ParentStatus(parentStatus) {}

    template <class V> void Fields(V& v) {
        v("deskData", deskData);
        v("score", score);
        v("rerollCount", rerollCount);
        v("CardID", CardID);
        v("ParentID", ParentID);
        v("LastPos", LastPos);
        v("ParentStatus", ParentStatus);
    }
};
