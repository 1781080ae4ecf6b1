// Temporary: replaced by the victory-screen work.
#include "GameOver.h"

void ShowGameOverScreen(QWidget*)
{
}
