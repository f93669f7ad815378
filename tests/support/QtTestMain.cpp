/*
 * Entry point for the widget test programs: everything is done by RunQtTests.
 */
#include "support/QtTestSupport.h"

int main(int argc, char** argv) {
    return velor::test::RunQtTests(argc, argv);
}
