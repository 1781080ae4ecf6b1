#pragma once

class QWidget;

// ShowAboutBox: the modal about window.
void ShowAboutBox(QWidget* parent);
