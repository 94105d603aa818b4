/*
 * Sets application-wide defaults: windows without an icon of their own take this one.
 */
#include "app/bureau.h"

#include "app/iconedessinee.h"

#include <QApplication>
#include <QIcon>

void presenterAuBureau()
{
    QApplication::setWindowIcon(iconeDessinee());
    QGuiApplication::setDesktopFileName(QStringLiteral(VORLUNE_ID));
}
