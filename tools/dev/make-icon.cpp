// make-icon OUTPUT.png SIZE: writes the product picture as the application icon.

#include "about/productpicture.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("Usage: make-icon OUTPUT.png SIZE\n", stderr);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024 || !daylo::productPicture(size).save(QString::fromLocal8Bit(argv[1])))
        return 1;
    return 0;
}
