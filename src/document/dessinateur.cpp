#include "document/dessinateur.h"

#include "dessin/dessin.h"
#include "dessin/lectureimage.h"

#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <algorithm>

DessinateurScript::DessinateurScript()
    : dessin { ecranNoir(), ecranNoir() }
{
}

void DessinateurScript::suivre(const Script &script)
{
    const std::vector<const Entree *> entrees = entreesDessinees(script);
    const bool suite = entrees.size() >= dessinees.size()
        && std::equal(dessinees.begin(), dessinees.end(), entrees.begin(),
            [](const Entree &avant, const Entree *maintenant) { return avant == *maintenant; });
    if (!suite) {
        dessinerScene(Scene(), dessin);
        dessinees.clear();
        descriptions_.clear();
    }
    const std::vector<const Entree *> nouvelles(
        entrees.begin() + std::ptrdiff_t(dessinees.size()), entrees.end());
    descriptions_ << peindreEntrees(
        nouvelles, [this](const QString &chemin) { return image(chemin); }, dessin);
    for (const Entree *e : nouvelles)
        dessinees.push_back(*e);

    QSet<QString> utilisees;
    cheminsImages.clear();
    for (const Entree *e : entrees) {
        if (e->sorte == Entree::Sorte::Image && !utilisees.contains(e->chemin)) {
            utilisees.insert(e->chemin);
            cheminsImages << e->chemin;
        }
    }
    for (auto ici = images.begin(); ici != images.end();) {
        if (utilisees.contains(ici.key()))
            ++ici;
        else {
            raisons.remove(ici.key());
            ici = images.erase(ici);
        }
    }
}

void DessinateurScript::peindre(Ecrans &ecrans) const
{
    // Over nothing drawn, clearing the screens in place spares copying black ones.
    if (dessinees.empty()) {
        dessinerScene(Scene(), ecrans);
        return;
    }
    ecrans.haut = dessin.haut;
    ecrans.bas = dessin.bas;
}

QString DessinateurScript::description() const
{
    if (descriptions_.isEmpty())
        return {};
    return QStringLiteral("script : ") + descriptions_.join(QStringLiteral(" ; "));
}

ImageVisible DessinateurScript::image(const QString &chemin)
{
    auto ici = images.find(chemin);
    if (ici == images.end()) {
        const LectureImage lue = lireImage(chemin);
        if (lue.image.isNull())
            raisons.insert(chemin, lue.raison);
        ici = images.insert(chemin, imageVisible(lue.image));
    }
    return *ici;
}

QString DessinateurScript::imagesNonLues() const
{
    QStringList lignes;
    for (const QString &chemin : cheminsImages) {
        const auto raison = raisons.constFind(chemin);
        if (raison == raisons.constEnd())
            continue;
        const QString nom = QFileInfo(chemin).fileName();
        lignes << QStringLiteral("Image « %1 » non lue : %2.")
                      .arg(nom.isEmpty() ? chemin : nom, *raison);
    }
    return lignes.join(QLatin1Char('\n'));
}
