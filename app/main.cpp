/*
 * Defines the program's entry point, which creates and runs a MyApp.
 */
#include "app/MyApp.h"

wxIMPLEMENT_APP(MyApp);
