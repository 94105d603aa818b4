#include "app/principale.h"
#include "common/testmain.h"

class TestFenGenerer : public QObject {
    Q_OBJECT
private slots:
    void titre();
};

void TestFenGenerer::titre()
{
    Principale fenetre;
    QCOMPARE(fenetre.windowTitle(), QStringLiteral("Vorlune"));
}

VORLUNE_TEST_MAIN(TestFenGenerer)
#include "tst_fengenerer.moc"
