#include "widgets/vuelua.h"

#include "widgets/surligneur.h"

#include <QTextEdit>

void reglerLectureSeule(QTextEdit *vue)
{
    vue->setReadOnly(true);
    vue->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

void reglerVueLua(QTextEdit *vue)
{
    vue->setFont(policeCode());
    vue->setLineWrapMode(QTextEdit::NoWrap);
    new SurligneurLua(vue);
}
