/*
 * Hands the command line to lancer() and returns its result.
 */
#include "app/lancement.h"

int main(int argc, char *argv[])
{
    return lancer(argc, argv);
}
