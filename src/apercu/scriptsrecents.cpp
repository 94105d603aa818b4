#include "apercu/scriptsrecents.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// Named here: the program sets no organisation of its own for QSettings to take. Latin-1
// views, not strings: a string here would be one more destructor for the C library to keep
// until the exit.
const QLatin1String organisation("Vorlune");

const QLatin1String cleDossier("scripts/dossier");
const QLatin1String cleRecents("scripts/recents");

// An INI file on every system: Windows would otherwise keep them in the registry.
QSettings reglagesScripts()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, organisation);
}

} // namespace

QString dossierDernierScript()
{
    const QSettings reglages = reglagesScripts();
    return reglages.value(cleDossier).toString();
}

QStringList scriptsRecents()
{
    const QSettings reglages = reglagesScripts();
    QStringList presents;
    for (const QString &chemin : reglages.value(cleRecents).toStringList()) {
        if (QFileInfo(chemin).isFile())
            presents << chemin;
    }
    return presents;
}

void retenirScript(const QString &chemin)
{
    const QString absolu = QFileInfo(chemin).absoluteFilePath();
    QSettings reglages = reglagesScripts();
    QStringList recents = reglages.value(cleRecents).toStringList();
    recents.removeAll(absolu);
    recents.prepend(absolu);
    while (recents.size() > nombreScriptsRecents)
        recents.removeLast();
    reglages.setValue(cleRecents, recents);
    reglages.setValue(cleDossier, QFileInfo(absolu).absolutePath());
}
