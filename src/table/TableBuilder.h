#pragma once
// Builds the table in the main scene: the table canvas with the top row
// (foundations, waste, stock button), the seven pile slots, the holders,
// the ghost card, the glow, the particles, the pools, the card template,
// and the table controller and animation manager wired to the session. The
// screens, which are built on the table's operations, are bound after them;
// the 52 card views are made later by generateCardInstance.
//
//     GameManager* table = BuildTable(nullptr, session, TableArt::Load(folder, LoadTexture));
//     table->BindScreens(screens);
//
// The canvas keeps the 1080 x 1920 reference inside the screen (matching the
// width on narrow screens, the height on wide ones); the table hangs below the
// HUD strip and keeps its piles above the footer strip, fitted to the screen
// by TableFit whenever the screen changes.

#include "table/TableArt.h"

class GameManager;
class SceneObject;
class TableSession;

// The template of a card view: image, child layout, drop collider, card.
class Template;
Template MakeCardTemplate();
// The floating score label: a text.
Template MakeScoreFxTemplate();

// canvasRoot: the parent of the table canvas (null: a root of the active scene).
GameManager* BuildTable(SceneObject* canvasRoot, TableSession& session, const TableArt& art = TableArt::Fallback());
