/*
 * Configures existing text views in place, with one overload per Qt view class since the two share
 * no common interface for these settings.
 */
#include "widgets/vuelua.h"

#include "widgets/surligneur.h"

#include <QPlainTextEdit>
#include <QTextEdit>

void reglerLectureSeule(QTextEdit *vue)
{
    // setReadOnly() resets the interaction flags, so the keyboard flag must come after it.
    vue->setReadOnly(true);
    vue->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

void reglerVueLua(QTextEdit *vue)
{
    vue->setFont(policeCode());
    vue->setLineWrapMode(QTextEdit::NoWrap);
    new SurligneurLua(vue);
}

void reglerLectureSeule(QPlainTextEdit *vue)
{
    vue->setReadOnly(true);
    vue->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

void reglerVueLua(QPlainTextEdit *vue)
{
    vue->setFont(policeCode());
    vue->setLineWrapMode(QPlainTextEdit::NoWrap);
    new SurligneurLua(vue, vue->document());
}
