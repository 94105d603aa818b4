#include "document/dessinateur.h"

#include "dessin/dessin.h"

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
    for (const Entree *e : entrees) {
        if (e->sorte == Entree::Sorte::Image)
            utilisees.insert(e->chemin);
    }
    for (auto ici = images.begin(); ici != images.end();) {
        if (utilisees.contains(ici.key()))
            ++ici;
        else
            ici = images.erase(ici);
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
    if (ici == images.end())
        ici = images.insert(chemin, imageVisible(QImage(chemin)));
    return *ici;
}
