// The main window's controls as FormProbe finds them, each under its object name (the name
// screen readers, the screenshots and the window's tests know it by).
#pragma once

// Collects pointers to the main window's controls in one place, one field for each control,
// grouped by page. The groups are the tab widget and its pages, the file list with its progress
// bar and button, the sliders with their labels, the check boxes and text fields of the options,
// the tool and file-type fields, and the file list's context menu with its actions. Nothing here
// finds or creates a control: the struct only holds what is stored in it.
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableView;
class QWidget;

namespace quenvik {

// Every pointer starts null, and one that is never filled stays null, so check a field before
// using it.
struct FormControls {
  // Matches the object name that the window gives its tab widget when placing it.
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheet3 = nullptr;
  QWidget* TabSheet4 = nullptr;

  QLabel* Label1 = nullptr;
  QTableView* lvFiles = nullptr;
  QLabel* Label22 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* Button1 = nullptr;

  QSlider* tbColumns = nullptr;
  QSlider* tbRows = nullptr;
  QSlider* tbStep = nullptr;
  QSlider* tbGap = nullptr;
  QSlider* tbBeginningOffset = nullptr;
  QSlider* tbWidth = nullptr;
  QSlider* tbQuality = nullptr;
  QSlider* tbBlank = nullptr;
  QSlider* tbEdge = nullptr;
  QSlider* tbEndingOffset = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label18 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label20 = nullptr;
  QLabel* lColumns = nullptr;
  QLabel* lRows = nullptr;
  QLabel* lStep = nullptr;
  QLabel* lGap = nullptr;
  QLabel* lBOffset = nullptr;
  QLabel* lWidth = nullptr;
  QLabel* lQuality = nullptr;
  QLabel* lBlank = nullptr;
  QLabel* lEdge = nullptr;
  QLabel* lEOffset = nullptr;
  QCheckBox* chkAddTitle = nullptr;
  QLineEdit* txtTitle = nullptr;
  QLabel* Label23 = nullptr;  // "Player command"
  QLineEdit* txtPlayer = nullptr;
  QCheckBox* chkTimestamp = nullptr;
  QCheckBox* chkInfoText = nullptr;
  QCheckBox* chkUseFont = nullptr;
  QComboBox* cbFonts = nullptr;
  QCheckBox* chkSync = nullptr;
  QCheckBox* chkSkipExisting = nullptr;  // "Skip existing sheets"
  QCheckBox* chkTop = nullptr;

  QLabel* Label3 = nullptr;
  QLineEdit* txtExecutable = nullptr;
  QPushButton* btnBrowseMTN = nullptr;
  QLabel* Label5 = nullptr;
  QListWidget* lbFileTypes = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* txtExtension = nullptr;
  QPushButton* btnAddExtension = nullptr;

  QLabel* Label9 = nullptr;

  // The file list's context menu (also the Menu key; Ctrl+O adds files).
  QMenu* FileListMenu = nullptr;
  // The menu and these actions are made by FilesPage::Link, not by the page's constructor, so they
  // do not exist before the window links its pages.
  QAction* actAddFiles = nullptr;
  QAction* actAddFolder = nullptr;
  QAction* actRemove = nullptr;
  QAction* actClearList = nullptr;
  QAction* actOpenSheet = nullptr;
  QAction* actShowInFolder = nullptr;
};

}  // namespace quenvik
