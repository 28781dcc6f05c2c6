// PLACEHOLDER: the name reader helper replaces this file.
#include "NameReading.h"

NameReading readName(std::string_view)
{
    NameReading reading;
    reading.error = "not written yet";
    return reading;
}
