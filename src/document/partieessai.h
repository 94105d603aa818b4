#pragma once

#include "dessin/dessinscript.h"
#include "dessin/essai.h"
#include "lua/manette.h"
#include "script/entree.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// A try of the script as it goes: the buttons and the stylus read at each frame's start, the
// frames played, and the reads of the last live try, which a replay plays again on the script
// as it is then.
class PartieEssai {
public:
    enum class Mode { Arretee, Directe, Reprise };

    [[nodiscard]] Mode mode() const { return mode_; }
    // The frames played since the try began.
    [[nodiscard]] int numero() const { return numero_; }
    // The frames the last live try read, which a replay plays.
    [[nodiscard]] int enregistrees() const { return int(lectures.size()); }
    // Whether it played its last frame: a loop that cannot end, or a replay that has played
    // every read.
    [[nodiscard]] bool finie() const { return finie_; }
    [[nodiscard]] const Essai *essai() const { return essai_ ? &*essai_ : nullptr; }

    // What goes down and up between two frames; read only by a live try.
    [[nodiscard]] Manette &manette() { return manette_; }

    // A live try from frame 1, recording its reads in place of the last one's.
    void commencer(const Script &script);
    // The last live try's reads again, from frame 1; nothing when none was recorded.
    [[nodiscard]] bool rejouer(const Script &script);
    // The script as it now is, for the frames that follow.
    void changerScript(const Script &script);
    // Back to no try; what was recorded stays for a replay.
    void arreter();

    // The next frame, or nothing when the try is stopped or over.
    [[nodiscard]] std::optional<ImageEssai> avancer();

private:
    [[nodiscard]] ImageVisible image(const QString &chemin);
    [[nodiscard]] ChargeurImage chargeur();
    void debuter(const Script &script, Mode mode);

    Mode mode_ = Mode::Arretee;
    Manette manette_;
    std::optional<Essai> essai_;
    std::vector<Lecture> lectures;
    Lecture precedente;
    int numero_ = 0;
    bool finie_ = false;
    // Each picture file read once for the whole try.
    QHash<QString, ImageVisible> images;
};
