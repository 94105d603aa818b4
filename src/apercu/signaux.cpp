/*
 * Turns a termination signal into an ordinary event of the Qt loop. The handler writes one byte to
 * a socket pair, and a notifier on the other end runs the saving and the exit, which a signal
 * handler could not safely call itself. The pair and the notifier come before the handlers are
 * installed.
 */
#include "apercu/signaux.h"

#include "apercu/reprisefenetre.h"

#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler's end, then the loop's.
int paire[2] = { -1, -1 };

extern "C" void recevoir(int)
{
    // write() may change errno, which the interrupted code could be about to read.
    const int erreur = errno;
    const char octet = 1;
    // Full or closed, the signal is in hand already.
    [[maybe_unused]] const ssize_t ecrit = ::write(paire[0], &octet, 1);
    errno = erreur;
}

void finir()
{
    char octet = 0;
    [[maybe_unused]] const ssize_t lu = ::read(paire[1], &octet, 1);
    RepriseFenetre::toutesEcrire();
    QCoreApplication::exit(0);
}

} // namespace

void arreterSurSignal()
{
    if (paire[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, paire) != 0)
        return;
    for (const int bout : paire) {
        ::fcntl(bout, F_SETFD, FD_CLOEXEC);
        ::fcntl(bout, F_SETFL, ::fcntl(bout, F_GETFL) | O_NONBLOCK);
    }
    auto *notificateur
        = new QSocketNotifier(paire[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notificateur, &QSocketNotifier::activated, notificateur, [notificateur]() {
        notificateur->setEnabled(false);
        finir();
    });
    struct sigaction action = {};
    action.sa_handler = recevoir;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action for the signal received; SA_RESTART resumes
    // interrupted system calls.
    action.sa_flags = int(SA_RESTART | SA_RESETHAND);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

#else

void arreterSurSignal() { }

#endif
