/*
 * Shows the children who practise and lets one be added, changed, removed or chosen, with animal
 * pictures painted in code. A button of the list window opens the form, which checks the name
 * against the store as it is typed but writes nothing; the list window reads the accepted form's
 * values and passes them to the store. After such a change it calls childrenChanged() on the
 * keeper and only then rebuilds its rows with fill(), since the keeper may have moved to another
 * current child. The store comes from the keeper and can still be null, so the handlers that use
 * it fetch and test it anew.
 */
#include "app/profiles_dialog.h"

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

// The colour is 0xRRGGBB without an alpha byte; QColor::fromRgb() ignores alpha and makes it
// opaque.
struct Look {
    const char* key;
    QRgb colour;
    Ears ears;
};
// The keys must match those of progress::animalKeys(), or the animal gets the grey fallback
// picture. A new row needs the array size raised as well, as a thirteenth entry does not compile
// with 12.
constexpr std::array<Look, 12> looks{{
    {"kot", 0xf0a040, Ears::Pointed},
    {"pies", 0xa0703c, Ears::Long},
    {"lis", 0xe0602a, Ears::Pointed},
    {"sowa", 0x8c7a5a, Ears::Tufts},
    {"jez", 0x6e5a48, Ears::None},
    {"zaba", 0x5cb85c, Ears::Round},
    {"mis", 0x8b5a2b, Ears::Round},
    {"zajac", 0xb8b8c8, Ears::Long},
    {"slon", 0x9aa0a8, Ears::Round},
    {"zyrafa", 0xe8c060, Ears::Tufts},
    {"lew", 0xd8a030, Ears::Round},
    {"pingwin", 0x303848, Ears::None},
}};

void nameControl(QWidget* w, const char* object, const QString& accessible)
{
    w->setObjectName(QString::fromLatin1(object));
    w->setAccessibleName(accessible);
}

// Only the text shown changes: the stored name stays empty, and the row is not left blank.
QString childText(const progress::Child& c)
{
    return c.name.isEmpty() ? QStringLiteral("(bez imienia)") : c.name;
}

}  // namespace

// Looks the key up in the table and paints the ears, head, eyes and initial on a grid of 100 by
// 100 units, which the painter scales to the size asked for.
QPixmap animalPicture(const QString& key, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    // Stays in use when no key matches: a grey head without ears instead of an empty picture.
    Look look{"", 0x909090, Ears::None};
    for (const Look& l : looks)
        if (key == QLatin1String(l.key))
            look = l;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // For size 64 the scale is 0.64, so the head's radius of 38 units becomes about 24 pixels; pen
    // widths and the letter shrink with it.
    const double s = size / 100.0;
    p.scale(s, s);
    const QColor colour = QColor::fromRgb(look.colour);
    p.setPen(QPen(colour.darker(150), 3));
    p.setBrush(colour);
    // The ears come before the head so that it covers their lower ends. The base corners of a
    // pointed ear, (18, 40) and (44, 26), lie inside the head's circle, and only the tip at (26,
    // 6) stands out.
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
    // Lightness is the mean of the largest and smallest colour parts: 0x303848 gives (72 + 48) / 2
    // = 60 and a white letter, 0xf0a040 gives (240 + 64) / 2 = 152 and a dark one.
    p.setPen(colour.lightness() > 100 ? QColor(0x20, 0x20, 0x20) : Qt::white);
    p.drawText(QRectF(20, 60, 60, 34), Qt::AlignCenter, progress::animalName(key).left(1));
    // The painter must let go of the pixmap before it is returned.
    p.end();
    return pixmap;
}

// A self of 0 stands for a child not yet added. The dialog keeps a reference to the store, which
// must therefore outlive it.
ChildDialog::ChildDialog(const Store& store, ChildId self, const QString& title, QWidget* parent)
    : QDialog(parent),
      m_store(store),
      m_self(self)
{
    setObjectName(QStringLiteral("FDziecko"));
    setWindowTitle(title);
    setAccessibleName(title);
    m_name = new QLineEdit(this);
    nameControl(m_name, "EImie", QStringLiteral("Imię"));
    m_animal = new QComboBox(this);
    nameControl(m_animal, "CBZwierze", QStringLiteral("Obrazek"));
    m_animal->setIconSize(QSize(32, 32));
    // The key travels as the item's data beside the displayed name; animal() and the findData()
    // below depend on it.
    for (const QString& key : progress::animalKeys())
        m_animal->addItem(QIcon(animalPicture(key, 64)), progress::animalName(key), key);
    m_readAloud = new QCheckBox(QStringLiteral("&Czytaj mi (dziecko jeszcze nie czyta)"), this);
    nameControl(m_readAloud, "CBCzytaj", QStringLiteral("Czytaj mi"));
    m_warning = new QLabel(this);
    m_warning->setTextFormat(Qt::PlainText);
    nameControl(m_warning, "LUwaga", QStringLiteral("Uwaga"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    nameControl(m_ok, "BOk", QStringLiteral("Zapisz"));
    m_ok->setText(QStringLiteral("Zapisz"));
    auto* cancel = buttons->button(QDialogButtonBox::Cancel);
    nameControl(cancel, "BAnuluj", QStringLiteral("Anuluj"));
    cancel->setText(QStringLiteral("Anuluj"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Imię:"), m_name);
    form->addRow(QStringLiteral("Obrazek:"), m_animal);
    form->addRow(QString(), m_readAloud);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_warning);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_name, &QLineEdit::textChanged, this, &ChildDialog::check);
    if (const auto child = store.child(self)) {
        m_name->setText(child->name);
        // findData() gives -1 for a key not in the box, which becomes 0, the first animal; saving
        // then stores that one.
        m_animal->setCurrentIndex(std::max(0, m_animal->findData(child->animal)));
        m_readAloud->setChecked(store.readAloud(self));
    }
    // Needed for a new child: the field stays empty, textChanged is not emitted, and Save would
    // start enabled without a warning.
    check();
}

// The cleaned name is what the callers store; the field itself keeps the text as typed.
QString ChildDialog::name() const
{
    return progress::cleanName(m_name->text());
}

QString ChildDialog::animal() const
{
    return m_animal->currentData().toString();
}

bool ChildDialog::readAloud() const
{
    return m_readAloud->isChecked();
}

// An empty reason means the name is accepted, and the warning and the Save button both follow from
// it. A new refusal in NameCheck needs its own text here, or Save stays enabled for it.
void ChildDialog::check()
{
    QString why;
    switch (m_store.checkName(m_name->text(), m_self)) {
    case Store::NameCheck::Ok:
        break;
    case Store::NameCheck::Empty:
        why = QStringLiteral("Wpisz imię.");
        break;
    case Store::NameCheck::TooLong:
        why = QStringLiteral("Imię może mieć najwyżej %1 znaków.").arg(progress::maxNameLength);
        break;
    case Store::NameCheck::Taken:
        why = QStringLiteral("To imię już jest na liście.");
        break;
    case Store::NameCheck::BadCharacters:
        why = QStringLiteral("W imieniu są niedozwolone znaki.");
        break;
    }
    m_warning->setText(why);
    m_warning->setAccessibleDescription(why);
    m_ok->setEnabled(why.isEmpty());
}

ProfilesDialog::ProfilesDialog(ProgressKeeper& keeper, QWidget* parent) : QDialog(parent), m_keeper(keeper)
{
    setObjectName(QStringLiteral("FKtoCwiczy"));
    setWindowTitle(QStringLiteral("Kto ćwiczy?"));
    setAccessibleName(windowTitle());
    m_children = new QListWidget(this);
    nameControl(m_children, "LDzieci", QStringLiteral("Dzieci"));
    m_children->setIconSize(QSize(48, 48));
    m_add = new QPushButton(QStringLiteral("&Dodaj…"), this);
    nameControl(m_add, "BDodaj", QStringLiteral("Dodaj dziecko"));
    m_change = new QPushButton(QStringLiteral("&Zmień…"), this);
    nameControl(m_change, "BZmien", QStringLiteral("Zmień imię lub obrazek"));
    m_remove = new QPushButton(QStringLiteral("&Usuń…"), this);
    nameControl(m_remove, "BUsun", QStringLiteral("Usuń dziecko"));
    m_choose = new QPushButton(QStringLiteral("Ć&wiczy to dziecko"), this);
    nameControl(m_choose, "BWybierz", QStringLiteral("Ćwiczy to dziecko"));
    m_choose->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    nameControl(close, "BZamknij", QStringLiteral("Zamknij"));
    m_problem = new QLabel(this);
    m_problem->setTextFormat(Qt::PlainText);
    nameControl(m_problem, "LProblem", QStringLiteral("Postępy"));
    m_problem->setWordWrap(true);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {m_choose, m_add, m_change, m_remove})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(close);
    auto* row = new QHBoxLayout;
    row->addWidget(m_children, 1);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_problem);
    resize(520, 420);

    // Queued: the dialogs they open run after the click has been answered, so
    // that assistive technology pressing the button is not kept waiting.
    connect(m_add, &QPushButton::clicked, this, &ProfilesDialog::addClicked, Qt::QueuedConnection);
    connect(m_change, &QPushButton::clicked, this, &ProfilesDialog::changeClicked, Qt::QueuedConnection);
    connect(m_remove, &QPushButton::clicked, this, &ProfilesDialog::removeClicked, Qt::QueuedConnection);
    // Called directly, unlike the three above, because choosing opens no further dialog.
    connect(m_choose, &QPushButton::clicked, this, &ProfilesDialog::chooseClicked);
    connect(m_children, &QListWidget::itemDoubleClicked, this, &ProfilesDialog::chooseClicked);
    // Closing leaves the current child as it was, but additions, changes and removals are already
    // in the store and are not undone.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_children, &QListWidget::itemSelectionChanged, this, [this] {
        // The unnamed child can be chosen but neither renamed nor removed. The handlers test this
        // again, since their queued call may run after the selection has moved.
        const bool named = selected() != 0 && m_keeper.store() && selected() != m_keeper.store()->unnamedChild();
        m_change->setEnabled(named);
        m_remove->setEnabled(named);
    });
    // Comes after the connections, so that selecting the first row already sets the Change and
    // Remove buttons.
    fill(m_keeper.currentChild());
    m_children->setFocus();
}

// Rebuilds the rows from the store and selects the given child, or the first row if that child is
// not listed.
void ProfilesDialog::fill(ChildId select)
{
    m_children->clear();
    Store* store = m_keeper.store();
    const bool writable = store && store->state() == Store::State::Ready;
    m_add->setEnabled(writable);
    // Choosing asks less of the store than adding does, because the keeper also holds the current
    // child in memory.
    m_choose->setEnabled(store && store->state() != Store::State::Unavailable);
    m_problem->setText(store ? store->problem() : QStringLiteral("Postępy nie są jeszcze wczytane."));
    m_problem->setAccessibleDescription(m_problem->text());
    if (!store) {
        m_change->setEnabled(false);
        m_remove->setEnabled(false);
        return;
    }
    std::vector<progress::Child> list;
    // Put in first, so the unnamed child heads the list.
    if (const auto unnamed = store->child(store->unnamedChild()))
        list.push_back(*unnamed);
    for (const auto& c : store->children())
        list.push_back(c);
    for (const auto& c : list) {
        auto* item = new QListWidgetItem(QIcon(animalPicture(c.animal, 96)), childText(c), m_children);
        // The row carries the id, which selected() reads back; names are for display only.
        item->setData(Qt::UserRole, c.id);
        if (c.id == select)
            m_children->setCurrentItem(item);
    }
    if (!m_children->currentItem() && m_children->count() > 0)
        m_children->setCurrentRow(0);
    if (!writable) {
        m_change->setEnabled(false);
        m_remove->setEnabled(false);
    }
}

// Returns 0 when there is no row to take, which the callers treat as nothing to do.
ChildId ProfilesDialog::selected() const
{
    // A selection made by assistive technology need not move the current item.
    const auto chosen = m_children->selectedItems();
    const QListWidgetItem* item = chosen.isEmpty() ? m_children->currentItem() : chosen.first();
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void ProfilesDialog::addClicked()
{
    Store* store = m_keeper.store();
    if (!store)
        return;
    ChildDialog ask(*store, 0, QStringLiteral("Dodaj dziecko"), this);
    runModal(ask);
    if (ask.result() != QDialog::Accepted)
        return;
    // No id comes back when the store refuses the child; the list is then refilled with the former
    // selection kept.
    const auto id = store->addChild(ask.name(), ask.animal());
    if (id && ask.readAloud())
        store->setReadAloud(*id, true);
    m_keeper.childrenChanged();
    // selected() is evaluated before fill() clears the rows it reads from.
    fill(id.value_or(selected()));
}

void ProfilesDialog::changeClicked()
{
    Store* store = m_keeper.store();
    const ChildId id = selected();
    if (!store || id == 0 || id == store->unnamedChild())
        return;
    ChildDialog ask(*store, id, QStringLiteral("Zmień imię lub obrazek"), this);
    runModal(ask);
    if (ask.result() != QDialog::Accepted)
        return;
    store->renameChild(id, ask.name());
    store->setAnimal(id, ask.animal());
    store->setReadAloud(id, ask.readAloud());
    m_keeper.childrenChanged();
    // The rows are made anew, so the id is what brings the selection back to the changed child.
    fill(id);
}

void ProfilesDialog::removeClicked()
{
    Store* store = m_keeper.store();
    const ChildId id = selected();
    if (!store || id == 0 || id == store->unnamedChild())
        return;
    // Fetched again for its name; if the store no longer has the child, there is nothing to
    // confirm.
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
    // Enter keeps the child, so removing takes a deliberate press of the other button.
    confirm.setDefaultButton(no);
    runModal(confirm);
    // Anything but that one button, closing the box included, leaves the child alone.
    if (confirm.clickedButton() != yes)
        return;
    store->removeChild(id);
    // Must come before fill(): if the removed child was the current one, the keeper falls back to
    // the unnamed child here, and currentChild() below then names a row that can exist.
    m_keeper.childrenChanged();
    fill(m_keeper.currentChild());
}

// Serves both the button and a double click on a row; with no child selected the window stays
// open.
void ProfilesDialog::chooseClicked()
{
    const ChildId id = selected();
    if (id == 0)
        return;
    m_keeper.setCurrentChild(id);
    accept();
}

// Returns no result: a choice has reached the keeper before the dialog closes, and the keeper's
// currentChildChanged() signal tells the other windows.
void chooseChild(ProgressKeeper& keeper, QWidget* parent)
{
    ProfilesDialog dialog(keeper, parent);
    runModal(dialog);
}

}  // namespace tikotak
