#include "program/startup_sequence.h"

int main(int argc, char** argv) { return kolo::qtquick::runHost(argc, argv); }
