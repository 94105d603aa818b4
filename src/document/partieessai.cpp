/*
 * Plays a try of the script one frame per call, from live input or from recorded reads. commencer
 * and rejouer both pass through debuter, which resets the counters and builds a new Essai, then
 * avancer gives it one read at a time until the try is finished. Stopping keeps the recorded
 * reads, so a replay can follow.
 */
#include "document/partieessai.h"

#include <QImage>

void PartieEssai::commencer(const Script &script)
{
    lectures.clear();
    // A tap before the try is no tap of its first frame; what is held stays held.
    (void)manette_.lire();
    debuter(script, Mode::Directe);
}

bool PartieEssai::rejouer(const Script &script)
{
    if (lectures.empty())
        return false;
    debuter(script, Mode::Reprise);
    return true;
}

void PartieEssai::debuter(const Script &script, Mode mode)
{
    mode_ = mode;
    numero_ = 0;
    finie_ = false;
    precedente = Lecture();
    images.clear();
    essai_.emplace(script, chargeur());
}

void PartieEssai::changerScript(const Script &script)
{
    if (essai_)
        essai_->changerScript(script, chargeur());
}

void PartieEssai::arreter()
{
    mode_ = Mode::Arretee;
    essai_.reset();
    images.clear();
    manette_.toutRelacher();
    finie_ = false;
}

std::optional<ImageEssai> PartieEssai::avancer()
{
    if (!essai_ || finie_)
        return std::nullopt;
    Lecture lue;
    if (mode_ == Mode::Directe) {
        lue = manette_.lire();
        lectures.push_back(lue);
    } else {
        // numero_ still counts the frames already played, so it is the index of the next read:
        // frame 1 takes lectures[0].
        lue = lectures[std::size_t(numero_)];
    }
    ++numero_;
    ImageEssai image = essai_->jouer(etatsImage(precedente, lue), numero_);
    precedente = lue;
    // With three reads recorded, the call that plays frame 3 sets finie_ and still returns that
    // frame; the next returns nothing.
    if (image.boucle || (mode_ == Mode::Reprise && numero_ == int(lectures.size())))
        finie_ = true;
    return image;
}

ImageVisible PartieEssai::image(const QString &chemin)
{
    auto ici = images.find(chemin);
    if (ici == images.end())
        ici = images.insert(chemin, imageVisible(QImage(chemin)));
    return *ici;
}

ChargeurImage PartieEssai::chargeur()
{
    return [this](const QString &chemin) { return image(chemin); };
}
