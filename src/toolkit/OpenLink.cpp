#include "OpenLink.h"

#include "Toolkit.h"

void OpenLink(const QString &link)
{
    Toolkit::shellOpen(link);
}
