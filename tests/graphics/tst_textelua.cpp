/*
 * Checks that a newly built Principale, without being shown, already has the window title Vorlune.
 */
#include "app/principale.h"
#include "common/testmain.h"

class TestTexteLua : public QObject {
    Q_OBJECT
private slots:
    void titre();
};

void TestTexteLua::titre()
{
    Principale fenetre;
    QCOMPARE(fenetre.windowTitle(), QStringLiteral("Vorlune"));
}

VORLUNE_TEST_MAIN(TestTexteLua)
#include "tst_textelua.moc"
