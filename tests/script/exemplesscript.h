#pragma once

#include "script/entree.h"

#include <QString>

// The kinds of a script's entries in order, a body in parentheses: "F C I B(F T) T".
QString structure(const std::vector<Entree> &entrees);

// A block with this body.
Entree blocAvec(const QString &motCle, const QString &condition, std::vector<Entree> corps);

// A script with one entry of every kind, blocks nested two deep, and a text entry.
Script scriptComplet(const QString &dossier = {});

// The script's text with every condition made true and each loop left after one turn, so that
// Lua runs every body once, as the picture draws it.
QString texteUneFois(const Script &script);
