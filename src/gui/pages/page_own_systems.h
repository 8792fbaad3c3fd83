#pragma once

#include <cstdint>

#include "own/comparable_systems.h"
#include "pages/page.h"

class QLabel;
class QListWidget;
class QLocale;
class QPushButton;
class QScrollBar;

namespace kombora::gui {

class StringGrid;

// PZeit: the time an own system was saved (`gesp`) as `locale` writes a date, with a
// four-digit year, and a time with seconds, joined by " um " in both languages
// (05.03.2020 um 14:07:09).
QString OwnSystemSavedText(double gesp, const QLocale& locale);

// Page 6, "Manage own systems": the saved own systems one at a time (record, rows and the
// comparable systems of the catalogue), applying and deleting them.
class PageOwnSystems : public Page {
    Q_OBJECT
  public:
    PageOwnSystems(AppState& state, const Services& services, QWidget* parent = nullptr);

    // Position p shows own system p (from 0); -1 shows none.
    QScrollBar* ScrollEsys() const { return scrollEsys_; }
    QLabel* PESYZustand() const { return pESYZustand_; }
    StringGrid* g3() const { return g3_; }
    QListWidget* l2() const { return l2_; }
    // The catalogue systems listed in l2, line for line.
    const ComparableList& ShownComparable() const { return shownComparable_; }

  public slots:
    // Refreshes the whole page from the own-systems list and shows the first system.
    void ESYCheck();
    // Shows the own system at the scroll position.
    void ScrollEsysChange();
    void BESYAnwendenClick();  // "Apply system"
    void BSysLoeschenClick();  // "System löschen", after a question
    // A double click on a line of l2: that catalogue system becomes the chosen one.
    void l2ListBoxDblClick();
    // "Show (see below left)" on the page "Own rows": no own system shown, l2 lists the
    // comparable systems of the last own-rows test.
    void ShowOwnRowsComparable();

  private:
    void ShowCompleteness();
    void ShowRowsFile(int32_t ownIndex);
    void ShowComparable(ComparableList list);

    QScrollBar* scrollEsys_ = nullptr;
    QLabel* pEsysWahl_ = nullptr;
    QLabel* pAnzESys_ = nullptr;
    QLabel* pESYZustand_ = nullptr;
    QLabel* pZeit_ = nullptr;
    QLabel* pfn_ = nullptr;
    QLabel* pRG_ = nullptr;
    QLabel* pWZ_ = nullptr;
    QLabel* pTR_ = nullptr;
    QLabel* pGA_ = nullptr;
    StringGrid* g3_ = nullptr;
    QLabel* lWarnung_ = nullptr;
    QPushButton* bESYAnwenden_ = nullptr;
    QPushButton* bSysLoeschen_ = nullptr;
    QListWidget* l2_ = nullptr;
    ComparableList shownComparable_;
};

}  // namespace kombora::gui
