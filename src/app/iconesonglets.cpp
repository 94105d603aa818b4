#include "app/iconesonglets.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProxyStyle>

namespace {

// Asks the style for its icon the first time the icon is drawn or measured.
class IconeDifferee : public QIconEngine {
public:
    IconeDifferee(QStyle *style_, QStyle::StandardPixmap sorte_)
        : style(style_)
        , sorte(sorte_)
    {
    }

    QIconEngine *clone() const override { return new IconeDifferee(*this); }

    void paint(QPainter *peintre, const QRect &cadre, QIcon::Mode mode, QIcon::State etat) override
    {
        icone().paint(peintre, cadre, Qt::AlignCenter, mode, etat);
    }

    QSize actualSize(const QSize &taille, QIcon::Mode mode, QIcon::State etat) override
    {
        return icone().actualSize(taille, mode, etat);
    }

    QPixmap pixmap(const QSize &taille, QIcon::Mode mode, QIcon::State etat) override
    {
        return icone().pixmap(taille, 1.0, mode, etat);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State etat) override
    {
        return icone().availableSizes(mode, etat);
    }

    bool isNull() override { return icone().isNull(); }

private:
    const QIcon &icone()
    {
        if (!faite && style) {
            faite = true;
            faiteIcone = style->standardIcon(sorte);
        }
        return faiteIcone;
    }

    QPointer<QStyle> style;
    QStyle::StandardPixmap sorte;
    bool faite = false;
    QIcon faiteIcone;
};

class StyleIconesDifferees : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(
        StandardPixmap sorte, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (sorte) {
        case SP_TitleBarNormalButton:
        case SP_TitleBarMinButton:
        case SP_TitleBarMaxButton:
        case SP_TitleBarCloseButton:
            // The sub-window asks while it is built, for its menu; its title bar, were it
            // shown, asks with a style option.
            if (!option && qobject_cast<const QMdiSubWindow *>(widget))
                return QIcon(new IconeDifferee(baseStyle(), sorte));
            break;
        default:
            break;
        }
        return QProxyStyle::standardIcon(sorte, option, widget);
    }
};

} // namespace

void differerIconesDesOnglets()
{
    // Around the style the application chose (by default, or with -style): the proxy takes it.
    QApplication::setStyle(new StyleIconesDifferees(QApplication::style()));
}
