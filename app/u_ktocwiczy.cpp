/*
 * Lets the user manage the children who practise on this computer and pick the one practising now.
 * TFKtoCwiczy lists the children from the keeper's store and opens TFDziecko to collect a name, a
 * picture and the read-aloud choice. TFDziecko checks the name while it is typed but writes
 * nothing itself; the click handlers read its values after it is accepted and write them to the
 * store. After such a write they call childrenChanged() on the keeper and rebuild the list with
 * fill(). The list items carry the child's id, where 0 stands for no child.
 */
#include "app/u_ktocwiczy.h"

#include "app/modal.h"
#include "app/progress_keeper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace tikotak {

using progress::ChildId;
using progress::Store;

namespace {

enum class Ears { Pointed, Round, Long, None, Tufts };

// How one animal is drawn. The key is what the store keeps for a child and what animalPicture()
// looks up; the colour fills both the ears and the head.
struct Look {
    const char* key;
    QRgb colour;
    Ears ears;
};
constexpr std::array<Look, 12> looks{{
    {"kot", 0xf0a040, Ears::Pointed},  {"pies", 0xa0703c, Ears::Long},   {"lis", 0xe0602a, Ears::Pointed},
    {"sowa", 0x8c7a5a, Ears::Tufts},   {"jez", 0x6e5a48, Ears::None},    {"zaba", 0x5cb85c, Ears::Round},
    {"mis", 0x8b5a2b, Ears::Round},    {"zajac", 0xb8b8c8, Ears::Long},  {"slon", 0x9aa0a8, Ears::Round},
    {"zyrafa", 0xe8c060, Ears::Tufts}, {"lew", 0xd8a030, Ears::Round},   {"pingwin", 0x303848, Ears::None},
}};

// Sets the object name for finding the control in code and the accessible name that assistive
// technology reads. The accessible name replaces the one a label would otherwise get from its
// text.
void nameControl(QWidget* w, const char* object, const QString& accessible)
{
    w->setObjectName(QString::fromLatin1(object));
    w->setAccessibleName(accessible);
}

// The list text for a child; a child with an empty name gets a placeholder, so its row is not
// blank.
QString childText(const progress::Child& c)
{
    return c.name.isEmpty() ? QStringLiteral("(bez imienia)") : c.name;
}

}  // namespace

// Draws on a grid of 100 by 100 units scaled to the wanted size, so the coordinates below hold for
// any size. At size 64 the scale is 0.64 and the outline of 3 units is about 2 pixels wide.
QPixmap animalPicture(const QString& key, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    // The look for a key that is not in the table: a grey head without ears, so an unknown key
    // still gives a picture.
    Look look{"", 0x909090, Ears::None};
    for (const Look& l : looks)
        if (key == QLatin1String(l.key))
            look = l;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 100.0;
    p.scale(s, s);
    // The table's colours have no alpha part; fromRgb ignores alpha and makes them opaque.
    const QColor colour = QColor::fromRgb(look.colour);
    p.setPen(QPen(colour.darker(150), 3));
    p.setBrush(colour);
    switch (look.ears) {
    case Ears::Pointed:
        p.drawPolygon(QPolygonF{QPointF(18, 40), QPointF(26, 6), QPointF(44, 26)});
        p.drawPolygon(QPolygonF{QPointF(82, 40), QPointF(74, 6), QPointF(56, 26)});
        break;
    case Ears::Round:
        p.drawEllipse(QPointF(24, 26), 15, 15);
        p.drawEllipse(QPointF(76, 26), 15, 15);
        break;
    case Ears::Long:
        p.drawEllipse(QRectF(22, 2, 16, 44));
        p.drawEllipse(QRectF(62, 2, 16, 44));
        break;
    case Ears::Tufts:
        p.drawRect(QRectF(28, 8, 8, 22));
        p.drawRect(QRectF(64, 8, 8, 22));
        break;
    case Ears::None:
        break;
    }
    // The head comes after the ears because it covers their lower ends. It spans 12 to 88 across
    // and 20 to 96 down, so ears starting near the top stick out above it.
    p.drawEllipse(QPointF(50, 58), 38, 38);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(37, 50), 8, 8);
    p.drawEllipse(QPointF(63, 50), 8, 8);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawEllipse(QPointF(37, 51), 4, 4);
    p.drawEllipse(QPointF(63, 51), 4, 4);
    QFont f = p.font();
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    // Dark letter on a light head, white on a dark one. Lightness is the mean of the largest and
    // smallest colour part: 0x303848 gives (72 + 48) / 2 = 60, so white, while 0xa0703c gives (160
    // + 60) / 2 = 110, so dark.
    p.setPen(colour.lightness() > 100 ? QColor(0x20, 0x20, 0x20) : Qt::white);
    p.drawText(QRectF(20, 60, 60, 34), Qt::AlignCenter, progress::animalName(key).left(1));
    // Painting must end before the pixmap is handed out, as the painter is still bound to it until
    // then.
    p.end();
    return pixmap;
}

// Builds the form and fills it from the store when self is a known child; otherwise the fields
// stay at their defaults. The store is kept by reference and has to outlive the dialog.
TFDziecko::TFDziecko(const Store& store, ChildId self, const QString& title, QWidget* parent)
    : QDialog(parent), m_store(store), m_self(self)
{
    setObjectName(QStringLiteral("FDziecko"));
    setWindowTitle(title);
    setAccessibleName(title);
    EImie = new QLineEdit(this);
    nameControl(EImie, "EImie", QStringLiteral("Imię"));
    CBZwierze = new QComboBox(this);
    nameControl(CBZwierze, "CBZwierze", QStringLiteral("Obrazek"));
    CBZwierze->setIconSize(QSize(32, 32));
    // The key goes in as item data: animal() reads it back and findData() below searches by it, so
    // the order and the displayed names can change freely.
    for (const QString& key : progress::animalKeys())
        CBZwierze->addItem(QIcon(animalPicture(key, 64)), progress::animalName(key), key);
    CBCzytaj = new QCheckBox(QStringLiteral("&Czytaj mi (dziecko jeszcze nie czyta)"), this);
    nameControl(CBCzytaj, "CBCzytaj", QStringLiteral("Czytaj mi"));
    LUwaga = new QLabel(this);
    LUwaga->setTextFormat(Qt::PlainText);
    nameControl(LUwaga, "LUwaga", QStringLiteral("Uwaga"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    BOk = buttons->button(QDialogButtonBox::Ok);
    nameControl(BOk, "BOk", QStringLiteral("Zapisz"));
    BOk->setText(QStringLiteral("Zapisz"));
    auto* cancel = buttons->button(QDialogButtonBox::Cancel);
    nameControl(cancel, "BAnuluj", QStringLiteral("Anuluj"));
    cancel->setText(QStringLiteral("Anuluj"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Imię:"), EImie);
    form->addRow(QStringLiteral("Obrazek:"), CBZwierze);
    form->addRow(QString(), CBCzytaj);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(LUwaga);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(EImie, &QLineEdit::textChanged, this, &TFDziecko::check);
    if (const auto child = store.child(self)) {
        EImie->setText(child->name);
        // findData() gives -1 for a key that is not in the box; max() turns that into row 0, and
        // accepting the dialog then returns that first animal.
        CBZwierze->setCurrentIndex(std::max(0, CBZwierze->findData(child->animal)));
        CBCzytaj->setChecked(store.readAloud(self));
    }
    // For a new child the text has not changed, so textChanged has not fired; without this call
    // the save button would start enabled on an empty field.
    check();
}

// The cleaned name, which is what the handlers store, rather than the text as typed.
QString TFDziecko::name() const
{
    return progress::cleanName(EImie->text());
}

QString TFDziecko::animal() const
{
    return CBZwierze->currentData().toString();
}

bool TFDziecko::readAloud() const
{
    return CBCzytaj->isChecked();
}

// Turns the store's verdict into a message; an empty message means the name is accepted and
// enables saving. A new NameCheck value needs its own case here, or it would pass as accepted.
void TFDziecko::check()
{
    QString why;
    switch (m_store.checkName(EImie->text(), m_self)) {
    case Store::NameCheck::Ok: break;
    case Store::NameCheck::Empty: why = QStringLiteral("Wpisz imię."); break;
    case Store::NameCheck::TooLong:
        why = QStringLiteral("Imię może mieć najwyżej %1 znaków.").arg(progress::maxNameLength);
        break;
    case Store::NameCheck::Taken: why = QStringLiteral("To imię już jest na liście."); break;
    case Store::NameCheck::BadCharacters: why = QStringLiteral("W imieniu są niedozwolone znaki."); break;
    }
    LUwaga->setText(why);
    // The label's accessible name is fixed, so the reason is given again as its description for a
    // screen reader.
    LUwaga->setAccessibleDescription(why);
    BOk->setEnabled(why.isEmpty());
}

// Builds the window around a keeper that must outlive it. The signals are connected before the
// first fill(), because selecting a child there is what sets the state of the change and remove
// buttons.
TFKtoCwiczy::TFKtoCwiczy(ProgressKeeper& keeper, QWidget* parent) : QDialog(parent), m_keeper(keeper)
{
    setObjectName(QStringLiteral("FKtoCwiczy"));
    setWindowTitle(QStringLiteral("Kto ćwiczy?"));
    setAccessibleName(windowTitle());
    LDzieci = new QListWidget(this);
    nameControl(LDzieci, "LDzieci", QStringLiteral("Dzieci"));
    LDzieci->setIconSize(QSize(48, 48));
    BDodaj = new QPushButton(QStringLiteral("&Dodaj…"), this);
    nameControl(BDodaj, "BDodaj", QStringLiteral("Dodaj dziecko"));
    BZmien = new QPushButton(QStringLiteral("&Zmień…"), this);
    nameControl(BZmien, "BZmien", QStringLiteral("Zmień imię lub obrazek"));
    BUsun = new QPushButton(QStringLiteral("&Usuń…"), this);
    nameControl(BUsun, "BUsun", QStringLiteral("Usuń dziecko"));
    BWybierz = new QPushButton(QStringLiteral("Ć&wiczy to dziecko"), this);
    nameControl(BWybierz, "BWybierz", QStringLiteral("Ćwiczy to dziecko"));
    BWybierz->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    nameControl(close, "BZamknij", QStringLiteral("Zamknij"));
    LProblem = new QLabel(this);
    LProblem->setTextFormat(Qt::PlainText);
    nameControl(LProblem, "LProblem", QStringLiteral("Postępy"));
    LProblem->setWordWrap(true);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {BWybierz, BDodaj, BZmien, BUsun})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(close);
    auto* row = new QHBoxLayout;
    row->addWidget(LDzieci, 1);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(LProblem);
    resize(520, 420);

    // Queued: the dialogs they open run after the click has been answered, so
    // that assistive technology pressing the button is not kept waiting.
    connect(BDodaj, &QPushButton::clicked, this, &TFKtoCwiczy::BDodajClick, Qt::QueuedConnection);
    connect(BZmien, &QPushButton::clicked, this, &TFKtoCwiczy::BZmienClick, Qt::QueuedConnection);
    connect(BUsun, &QPushButton::clicked, this, &TFKtoCwiczy::BUsunClick, Qt::QueuedConnection);
    connect(BWybierz, &QPushButton::clicked, this, &TFKtoCwiczy::BWybierzClick);
    connect(LDzieci, &QListWidget::itemDoubleClicked, this, &TFKtoCwiczy::BWybierzClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(LDzieci, &QListWidget::itemSelectionChanged, this, [this] {
        // The unnamed child can be chosen for practice but not renamed or removed, so these two
        // buttons need a selected child other than that one.
        const bool named = selected() != 0 && m_keeper.store() && selected() != m_keeper.store()->unnamedChild();
        BZmien->setEnabled(named);
        BUsun->setEnabled(named);
    });
    fill(m_keeper.currentChild());
    LDzieci->setFocus();
}

// Rebuilds the list from the store and selects the given child, or the first row if that child is
// not listed. It also sets the buttons and shows the store's problem text; with no store the list
// stays empty.
void TFKtoCwiczy::fill(ChildId select)
{
    LDzieci->clear();
    Store* store = m_keeper.store();
    // Adding needs a store that is Ready, while choosing a child is refused only when it is
    // Unavailable.
    const bool writable = store && store->state() == Store::State::Ready;
    BDodaj->setEnabled(writable);
    BWybierz->setEnabled(store && store->state() != Store::State::Unavailable);
    LProblem->setText(store ? store->problem() : QStringLiteral("Postępy nie są jeszcze wczytane."));
    LProblem->setAccessibleDescription(LProblem->text());
    if (!store) {
        BZmien->setEnabled(false);
        BUsun->setEnabled(false);
        return;
    }
    std::vector<progress::Child> list;
    // The unnamed child, if the store has one, goes ahead of the named ones.
    if (const auto unnamed = store->child(store->unnamedChild()))
        list.push_back(*unnamed);
    for (const auto& c : store->children())
        list.push_back(c);
    for (const auto& c : list) {
        // Giving the list as parent appends the item and passes its ownership to the list.
        auto* item = new QListWidgetItem(QIcon(animalPicture(c.animal, 96)), childText(c), LDzieci);
        item->setData(Qt::UserRole, c.id);
        if (c.id == select)
            LDzieci->setCurrentItem(item);
    }
    if (!LDzieci->currentItem() && LDzieci->count() > 0)
        LDzieci->setCurrentRow(0);
    if (!writable) {
        BZmien->setEnabled(false);
        BUsun->setEnabled(false);
    }
}

ChildId TFKtoCwiczy::selected() const
{
    // A selection made by assistive technology need not move the current item.
    const auto chosen = LDzieci->selectedItems();
    const QListWidgetItem* item = chosen.isEmpty() ? LDzieci->currentItem() : chosen.first();
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

// Asks for a new child, with id 0 as there is none yet, and selects the child once added.
void TFKtoCwiczy::BDodajClick()
{
    Store* store = m_keeper.store();
    if (!store)
        return;
    TFDziecko ask(*store, 0, QStringLiteral("Dodaj dziecko"), this);
    runModal(ask);
    if (ask.result() != QDialog::Accepted)
        return;
    // addChild() may return no id; the read-aloud choice is then skipped.
    const auto id = store->addChild(ask.name(), ask.animal());
    if (id && ask.readAloud())
        store->setReadAloud(*id, true);
    m_keeper.childrenChanged();
    // selected() is evaluated before fill() clears the list, so a failed addition keeps the old
    // selection.
    fill(id.value_or(selected()));
}

// The click arrives through the event queue, so the selection is read and checked again here
// instead of relying on the button having been enabled.
void TFKtoCwiczy::BZmienClick()
{
    Store* store = m_keeper.store();
    const ChildId id = selected();
    if (!store || id == 0 || id == store->unnamedChild())
        return;
    TFDziecko ask(*store, id, QStringLiteral("Zmień imię lub obrazek"), this);
    runModal(ask);
    if (ask.result() != QDialog::Accepted)
        return;
    store->renameChild(id, ask.name());
    store->setAnimal(id, ask.animal());
    store->setReadAloud(id, ask.readAloud());
    // The keeper is told once, after name, picture and read-aloud choice are all written, so its
    // listeners do not see a half-changed child.
    m_keeper.childrenChanged();
    fill(id);
}

// Removes the selected child after a confirmation that names it. Without a store, a selection or a
// matching child it does nothing.
void TFKtoCwiczy::BUsunClick()
{
    Store* store = m_keeper.store();
    const ChildId id = selected();
    if (!store || id == 0 || id == store->unnamedChild())
        return;
    const auto child = store->child(id);
    if (!child)
        return;
    QMessageBox confirm(QMessageBox::Warning, QStringLiteral("Usunąć dziecko?"),
                        QStringLiteral("Usunąć „%1” z listy? Znikną też wszystkie odpowiedzi i gwiazdki tego "
                                       "dziecka. Tego nie da się cofnąć.")
                            .arg(child->name),
                        QMessageBox::NoButton, this);
    confirm.setObjectName(QStringLiteral("MUsun"));
    confirm.setTextFormat(Qt::PlainText);  // the name as typed, never markup
    QPushButton* yes = confirm.addButton(QStringLiteral("Usuń razem z odpowiedziami"), QMessageBox::DestructiveRole);
    yes->setObjectName(QStringLiteral("BTakUsun"));
    QPushButton* no = confirm.addButton(QStringLiteral("Nie usuwaj"), QMessageBox::RejectRole);
    no->setObjectName(QStringLiteral("BNieUsuwaj"));
    // Enter keeps the child: the refusing button is the default, and removal goes on only if the
    // destructive button itself was clicked.
    confirm.setDefaultButton(no);
    runModal(confirm);
    if (confirm.clickedButton() != yes)
        return;
    store->removeChild(id);
    m_keeper.childrenChanged();
    // The removed id can no longer be selected, so the keeper's current child is, or else the
    // first row.
    fill(m_keeper.currentChild());
}

// Reached from the button and from a double click. Hands the choice to the keeper before closing;
// with nothing selected the window stays open.
void TFKtoCwiczy::BWybierzClick()
{
    const ChildId id = selected();
    if (id == 0)
        return;
    m_keeper.setCurrentChild(id);
    accept();
}

// Returns nothing when the window closes: a caller learns the choice from the keeper.
void chooseChild(ProgressKeeper& keeper, QWidget* parent)
{
    TFKtoCwiczy dialog(keeper, parent);
    runModal(dialog);
}

}  // namespace tikotak
