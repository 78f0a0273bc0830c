// The screens the tests stand in for, made by moc from their header.
#include "support/test_screen.h"
