#include "app/bureau.h"

#include <QApplication>
#include <QIcon>

void presenterAuBureau()
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icones/vorlune.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral(VORLUNE_ID));
}
