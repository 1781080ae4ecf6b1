#pragma once

class QWidget;

// ShowGameOverScreen: the modal victory window with the turning 3-D text.
void ShowGameOverScreen(QWidget* parent);
