#include "shell/Run.h"

int main(int argc, char** argv) {
    return Run(argc, argv);
}
