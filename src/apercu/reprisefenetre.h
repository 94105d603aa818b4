#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

class DocumentScript;
class FichierReprise;
class QEvent;
class QWidget;

// Keeps the text of a window's script in a recovery file while it has changes not saved:
// written within a second of a change, removed once the script is saved, its changes given up
// at closing, or taken back to a saved state. A window destroyed otherwise leaves its file for
// the next start.
class RepriseFenetre : public QObject {
public:
    // Watches the window's closing: made before the closing prompt, it hears a close only
    // once the prompt lets it through.
    RepriseFenetre(QWidget *fenetre, DocumentScript &document);
    ~RepriseFenetre() override;

    // Called after every change of the document.
    void suivre();

    // Writes every window's file at once, for a run about to end without closing them.
    static void toutesEcrire();

    // The recovery files that no running window holds, offered one by one over `fenetre`, the
    // last written first, until one is taken up in the window's script; « Ignorer » removes
    // one for good.
    static void proposer(QWidget *fenetre);

protected:
    bool eventFilter(QObject *cible, QEvent *evenement) override;

private:
    void ecrire();

    QWidget *fenetre;
    DocumentScript &document;
    std::unique_ptr<FichierReprise> fichier;
    QTimer minuterie;
    bool echecSignale = false;
};
