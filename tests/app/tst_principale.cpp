#include "app/principale.h"
#include "common/testmain.h"

class TestPrincipale : public QObject {
    Q_OBJECT
private slots:
    void titre();
};

void TestPrincipale::titre()
{
    Principale fenetre;
    QCOMPARE(fenetre.windowTitle(), QStringLiteral("Vorlune"));
}

VORLUNE_TEST_MAIN(TestPrincipale)
#include "tst_principale.moc"
