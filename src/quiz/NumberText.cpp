#include "NumberText.h"

std::string signedNumberText(std::int64_t number)
{
    return number < 0 ? plainNumberText(number) : " " + plainNumberText(number);
}

std::string plainNumberText(std::int64_t number)
{
    return std::to_string(number);
}
