// Temporary: replaced by the about-box work.
#include "About.h"

void ShowAboutBox(QWidget*)
{
}
