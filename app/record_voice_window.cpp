/*
 * Lets someone record their own versions of the program's words into a voice pack, hear them and
 * delete them. VoiceRecording holds the entries, a recorded flag for each, the current index and
 * the pack's files, while TFNagrajGlos builds the widgets and redraws them from its signals. A
 * take goes from record() to the microphone, and when the capture finishes, takeEnded() passes the
 * sound to keep(), which cleans and saves it and announces the changed row. Listening switches the
 * program's voice to this pack for a while, so the remembered voice is put back when the speech
 * finishes, a take interrupts it or the window is destroyed.
 */
#include "app/record_voice_window.h"

#include "app/practice.h"
#include "app/voice_menu.h"
#include "voice/announcement.h"
#include "voice/capture.h"
#include "voice/player.h"
#include "voice/sound_source.h"
#include "voice/speech_queue.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace tikotak {

namespace {

// Item data under this role is the entry's index in the catalogue. Group headings carry none,
// which is how the selection handler tells them from rows.
constexpr int entryRole = Qt::UserRole + 1;

QString stateText(bool recorded)
{
    return recorded ? QStringLiteral("nagrane") : QStringLiteral("wbudowane");
}

// The words of the sentence the entry is heard in, joined with spaces. It walks the same
// pack::sentenceFor() list as sentenceSounds(), so the text in the list matches what "Odsłuchaj"
// says.
QString sentenceText(const pack::Entry& entry)
{
    QStringList words;
    for (const pack::Entry& e : pack::sentenceFor(entry))
        words << e.text;
    return words.join(QLatin1Char(' '));
}

QList<SoundRequest> sentenceSounds(const pack::Entry& entry)
{
    QList<SoundRequest> sounds;
    for (const pack::Entry& e : pack::sentenceFor(entry)) {
        // Embedded recordings are asked for by bare name, the others as a path made of the sound
        // folder, a slash and the name.
        if (e.set == lang::Recording::Set::Embedded)
            sounds << SoundRequest{SoundRequest::Source::Embedded, e.name};
        else
            sounds << SoundRequest{SoundRequest::Source::File, QLatin1String(soundFolder) + QLatin1Char('/') + e.name};
    }
    return sounds;
}

}  // namespace

QString defaultRecordingPack()
{
    const QString chosen = chosenVoice();
    return chosen.isEmpty() ? QStringLiteral("Mój głos") : chosen;
}

// The disk is looked at once, here; afterwards keep() and removeCurrent() maintain the flags.
// m_recorded runs parallel to m_entries, so one index serves both, and files changed by another
// program while the window is open are not noticed.
VoiceRecording::VoiceRecording(QString packName, QObject* parent)
    : QObject(parent),
      m_packName(std::move(packName)),
      m_entries(pack::catalogue())
{
    const QString folder = packFolder();
    for (const pack::Entry& e : m_entries)
        m_recorded << pack::hasRecording(folder, e);
}

QString VoiceRecording::packFolder() const
{
    return pack::packFolder(m_packName);
}

int VoiceRecording::recordedCount() const
{
    return int(std::count(m_recorded.begin(), m_recorded.end(), true));
}

QString VoiceRecording::countText() const
{
    return QStringLiteral("%1 z %2 nagranych").arg(recordedCount()).arg(m_entries.size());
}

// An index out of range is ignored, and so is the current one. The second test also stops the loop
// between list and state: currentChanged selects the row, the list reports its new current item,
// and that call ends here.
void VoiceRecording::setCurrent(int index)
{
    if (index < 0 || index >= m_entries.size() || index == m_current)
        return;
    m_current = index;
    emit currentChanged(index);
}

void VoiceRecording::next()
{
    if (m_entries.isEmpty())
        return;
    // The remainder wraps the last index to the first: with 3 entries, index 2 gives 3 % 3 = 0.
    // The empty list has returned already, as a remainder by zero is undefined. With a single
    // entry the index stays and no signal is sent.
    setCurrent(int((m_current + 1) % m_entries.size()));
}

void VoiceRecording::setMessage(const QString& message)
{
    m_message = message;
    emit messageChanged(message);
}

// Works on the current entry, so the catalogue must not be empty. The result speaks only of the
// cleaning: a take that passed it but could not be written also gives None, and the message tells
// of the failure.
take::Refusal VoiceRecording::keep(const PcmSound& recorded)
{
    // Cleaning comes before ensurePack(), so a refused take neither makes a pack nor touches the
    // earlier recording.
    const take::Cleaned cleaned = take::clean(recorded);
    if (cleaned.refusal != take::Refusal::None) {
        setMessage(take::refusalText(cleaned.refusal));
        return cleaned.refusal;
    }
    QString error;
    const QString folder = pack::ensurePack(m_packName, {}, &error);
    const pack::Entry& entry = m_entries[m_current];
    if (folder.isEmpty() || !take::saveWav(cleaned.sound, pack::recordingPath(folder, entry), &error)) {
        setMessage(QStringLiteral("Nie można zapisać nagrania: %1").arg(error));
        return take::Refusal::None;
    }
    // The manifest's date follows the latest kept take. The recording is already on disk by now,
    // so a manifest that cannot be read only leaves the date out and the take still counts.
    if (auto manifest = pack::readManifest(folder)) {
        manifest->date = QDate::currentDate().toString(Qt::ISODate);
        pack::writeManifest(folder, *manifest);
    }
    // The flag is set before the signal, because the window's handler reads it back through
    // recorded() and recordedCount().
    m_recorded[m_current] = true;
    emit recordedChanged(m_current);
    setMessage(QStringLiteral("Zapisano „%1”.").arg(entry.text));
    return take::Refusal::None;
}

bool VoiceRecording::removeCurrent()
{
    // value() gives false for an index outside the list, so an empty catalogue ends here too,
    // before m_entries is indexed.
    if (!m_recorded.value(m_current))
        return false;
    const pack::Entry& entry = m_entries[m_current];
    // The flag is cleared only once the file is gone; after a failed removal the row still reads
    // "nagrane".
    if (!QFile::remove(pack::recordingPath(packFolder(), entry))) {
        setMessage(QStringLiteral("Nie można usunąć nagrania „%1”.").arg(entry.text));
        return false;
    }
    m_recorded[m_current] = false;
    emit recordedChanged(m_current);
    setMessage(QStringLiteral("Usunięto „%1”. Teraz mówi głos wbudowany.").arg(entry.text));
    return true;
}

// Read from the manifest on each call and not cached; a pack that has no readable manifest gives
// an empty name.
QString VoiceRecording::author() const
{
    const auto manifest = pack::readManifest(packFolder());
    return manifest ? manifest->author : QString();
}

bool VoiceRecording::setAuthor(const QString& author)
{
    return changeManifest(&pack::Manifest::author, author, QStringLiteral("Nie można zapisać, kto nagrywa"));
}

QString VoiceRecording::licence() const
{
    const auto manifest = pack::readManifest(packFolder());
    return manifest ? manifest->licence : QString();
}

bool VoiceRecording::setLicence(const QString& licence)
{
    return changeManifest(&pack::Manifest::licence, licence, QStringLiteral("Nie można zapisać licencji"));
}

// The field is a pointer to member, so author and licence share one path for making the pack,
// reading, writing and reporting. True means the manifest now holds the value, including when it
// held it before.
bool VoiceRecording::changeManifest(QString pack::Manifest::*field, const QString& value, const QString& failure)
{
    QString error;
    const QString folder = pack::ensurePack(m_packName, {}, &error);
    std::optional<pack::Manifest> manifest = folder.isEmpty() ? std::nullopt : pack::readManifest(folder);
    // An equal value is not written again. The text fields report the end of editing even when
    // nothing was changed, and choosing a licence can reach this twice.
    if (manifest && (*manifest).*field != value) {
        (*manifest).*field = value;
        if (!pack::writeManifest(folder, *manifest, &error))
            manifest.reset();
    }
    if (!manifest) {
        setMessage(QStringLiteral("%1: %2").arg(failure, error));
        return false;
    }
    return true;
}

// The state is built first, so that the widgets can be filled from it. Its signals are connected
// after the list is complete, since their handlers use m_rows and the labels.
TFNagrajGlos::TFNagrajGlos(SoundPlayer* player, QWidget* parent)
    : QDialog(parent),
      m_state(defaultRecordingPack()),
      m_player(player),
      m_capture(std::make_unique<Capture>())
{
    practice::showAsFrame(staticMetaObject);
    setObjectName(QStringLiteral("FNagrajGlos"));
    setWindowTitle(QStringLiteral("Nagraj głos"));
    setAccessibleName(QStringLiteral("Nagraj głos"));
    // As large as the list reads best, but never taller than the screen, so
    // that "Nagraj" and "Zamknij" below the list stay in reach.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize margins(16, 40);  // the window manager's frame and title
    // On a screen with 1024 x 600 available, the limit is 1008 x 560 and the window opens at 720 x
    // 560; on a large one it stays 720 x 640.
    resize(screen ? QSize(720, 640).boundedTo(screen->availableGeometry().size() - margins) : QSize(720, 640));

    auto* layout = new QVBoxLayout(this);
    auto* voice = new QLabel(QStringLiteral("Głos: %1").arg(m_state.packName()), this);
    voice->setObjectName(QStringLiteral("LNazwaGlosu"));
    voice->setAccessibleName(voice->text());
    auto* top = new QHBoxLayout;
    top->addWidget(voice, 1);
    auto* whoLabel = new QLabel(QStringLiteral("Nagrywa:"), this);
    whoLabel->setObjectName(QStringLiteral("LNagrywa"));
    whoLabel->setAccessibleName(QStringLiteral("Nagrywa"));
    top->addWidget(whoLabel);
    auto* who = new QLineEdit(m_state.author(), this);
    who->setObjectName(QStringLiteral("ENagrywa"));
    who->setAccessibleName(QStringLiteral("Kto nagrywa"));
    who->setPlaceholderText(QStringLiteral("imię"));
    whoLabel->setBuddy(who);
    top->addWidget(who);
    layout->addLayout(top);
    connect(who, &QLineEdit::editingFinished, this, [this, who] { m_state.setAuthor(who->text().trimmed()); });
    auto* licenceLabel = new QLabel(QStringLiteral("Licencja:"), this);
    licenceLabel->setObjectName(QStringLiteral("LLicencja"));
    licenceLabel->setAccessibleName(QStringLiteral("Licencja"));
    top->addWidget(licenceLabel);
    // The usual terms for sharing recordings, or any other typed in; empty
    // says nothing about them.
    auto* licence = new QComboBox(this);
    licence->setObjectName(QStringLiteral("ELicencja"));
    licence->setAccessibleName(QStringLiteral("Licencja nagrań"));
    licence->setEditable(true);
    // Text typed in is used as it stands, without being added to the choices when Enter is
    // pressed.
    licence->setInsertPolicy(QComboBox::NoInsert);
    licence->addItems(
        {QString(), QStringLiteral("CC BY 4.0"), QStringLiteral("CC BY-SA 4.0"), QStringLiteral("CC0 1.0")});
    // Set after the items are added, because the first item put into an empty combo box becomes
    // the current one and would replace the text.
    licence->setCurrentText(m_state.licence());
    licence->lineEdit()->setPlaceholderText(QStringLiteral("brak"));
    // The editable list's own text field is a control of its own to a screen reader.
    licence->lineEdit()->setObjectName(QStringLiteral("ELicencjaTekst"));
    licence->lineEdit()->setAccessibleName(QStringLiteral("Licencja nagrań"));
    licenceLabel->setBuddy(licence);
    top->addWidget(licence);
    const auto saveLicence = [this, licence] { m_state.setLicence(licence->currentText().trimmed()); };
    // Two signals are needed: activated comes when a choice is picked from the list,
    // editingFinished when the text was typed.
    connect(licence, &QComboBox::activated, this, saveLicence);
    connect(licence->lineEdit(), &QLineEdit::editingFinished, this, saveLicence);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListaNagran"));
    m_list->setAccessibleName(QStringLiteral("Nagrania"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Słowa"), QStringLiteral("Stan"), QStringLiteral("W zdaniu")});
    m_list->setRootIsDecorated(true);
    m_list->setUniformRowHeights(true);
    QTreeWidgetItem* groupItem = nullptr;
    int group = -1;
    for (int i = 0; i < m_state.entries().size(); ++i) {
        const pack::Entry& e = m_state.entries()[i];
        // A heading starts whenever the group differs from the previous entry's, so the catalogue
        // has to keep the entries of a group together; a group that came back later would get a
        // second heading.
        if (int(e.group) != group) {
            group = int(e.group);
            groupItem = new QTreeWidgetItem(m_list, {pack::groupTitle(e.group)});
            // Enabled but not selectable: a heading can be opened and closed, yet is not offered
            // as something to record.
            groupItem->setFlags(Qt::ItemIsEnabled);
            groupItem->setExpanded(true);
        }
        auto* row = new QTreeWidgetItem(groupItem, {e.text, stateText(m_state.recorded(i)), sentenceText(e)});
        row->setData(0, entryRole, i);
        // Rows are added in catalogue order, so m_rows[i] belongs to entry i even though the tree
        // nests them under headings.
        m_rows << row;
    }
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(m_list, 1);

    auto* meterRow = new QHBoxLayout;
    m_level = new QProgressBar(this);
    m_level->setObjectName(QStringLiteral("PoziomDzwieku"));
    m_level->setAccessibleName(QStringLiteral("Poziom dźwięku"));
    m_level->setRange(0, 60);
    m_level->setValue(0);
    m_level->setTextVisible(false);
    meterRow->addWidget(m_level, 1);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("LLicznik"));
    meterRow->addWidget(m_count);
    layout->addLayout(meterRow);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LKomunikat"));
    m_status->setAccessibleName(QStringLiteral("Komunikat"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& caption, const char* name, const QString& accessible) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(accessible);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // press one of them instead of moving to the next words.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_record = button(QStringLiteral("Nagraj"), "BNagraj", QStringLiteral("Nagraj"));
    m_play = button(QStringLiteral("Odsłuchaj"), "BOdsluchaj", QStringLiteral("Odsłuchaj"));
    m_remove = button(QStringLiteral("Usuń"), "BUsun", QStringLiteral("Usuń"));
    buttons->addStretch(1);
    QPushButton* close = button(QStringLiteral("Zamknij"), "BZamknij", QStringLiteral("Zamknij"));
    layout->addLayout(buttons);
    auto* keys = new QLabel(QStringLiteral("Spacja: nagraj lub zatrzymaj · Enter: następne · P: odsłuchaj"), this);
    keys->setObjectName(QStringLiteral("LKlawisze"));
    keys->setAccessibleName(keys->text());
    layout->addWidget(keys);

    connect(m_record, &QPushButton::clicked, this, &TFNagrajGlos::record);
    connect(m_play, &QPushButton::clicked, this, &TFNagrajGlos::play);
    connect(m_remove, &QPushButton::clicked, this, &TFNagrajGlos::removeSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    const auto shortcut = [this](QKeySequence key, auto slot) {
        auto* s = new QShortcut(key, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_Space), &TFNagrajGlos::record);
    shortcut(QKeySequence(Qt::Key_P), &TFNagrajGlos::play);
    // Qt has separate codes for the main Enter key and the one on the numeric keypad, so both are
    // bound.
    shortcut(QKeySequence(Qt::Key_Return), [this] { m_state.next(); });
    shortcut(QKeySequence(Qt::Key_Enter), [this] { m_state.next(); });

    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Moving onto a heading leaves the current entry as it was, so recording and listening
        // keep working on the last row chosen.
        if (item && item->data(0, entryRole).isValid())
            m_state.setCurrent(item->data(0, entryRole).toInt());
    });
    connect(&m_state, &VoiceRecording::currentChanged, this, [this](int index) {
        m_list->setCurrentItem(m_rows.value(index));
        m_remove->setEnabled(m_state.recorded(index));
    });
    connect(&m_state, &VoiceRecording::recordedChanged, this, [this](int index) {
        showRow(index);
        showCount();
        m_remove->setEnabled(m_state.recorded(m_state.current()));
    });
    connect(&m_state, &VoiceRecording::messageChanged, this, [this](const QString& text) {
        m_status->setText(text);
        m_status->setAccessibleDescription(text);
    });
    connect(m_capture.get(), &Capture::levelChanged, this, [this](double level) {
        // Shown in dB over the 60 dB a voice spans, so a quiet word still moves it.
        const double db = level > 0 ? 20 * std::log10(level) : -60;
        m_level->setValue(int(std::clamp(db + 60, 0.0, 60.0)));
    });
    connect(m_capture.get(), &Capture::finished, this, &TFNagrajGlos::takeEnded);

    // The state already stands at index 0, so selecting the first row sends no currentChanged; the
    // button and the count have to be set by hand here.
    m_list->setCurrentItem(m_rows.value(0));
    m_remove->setEnabled(m_state.recorded(0));
    showCount();
    m_status->setText(QStringLiteral("Wybierz słowa i naciśnij „Nagraj”."));
}

// Closing the window in the middle of a sentence must not leave the program speaking with this
// pack, so the speech is cancelled first and the remembered voice is put back after it.
TFNagrajGlos::~TFNagrajGlos()
{
    if (m_queue)
        m_queue->cancel();
    applyRememberedVoice();
}

void TFNagrajGlos::showRow(int index)
{
    if (QTreeWidgetItem* row = m_rows.value(index))
        row->setText(1, stateText(m_state.recorded(index)));
}

void TFNagrajGlos::showCount()
{
    m_count->setText(m_state.countText());
    m_count->setAccessibleName(m_state.countText());
}

// One button and one key both start and end a take. Stopping only asks the capture to end: the
// sound is collected, and the caption restored, in takeEnded().
void TFNagrajGlos::record()
{
    if (m_capture->recording()) {
        m_capture->stop();
        return;
    }
    // Speech still playing is cut off before the microphone opens, so that it does not get into
    // the take.
    if (m_queue && m_queue->busy()) {
        m_queue->cancel();
        applyRememberedVoice();
    }
    if (!m_capture->start()) {
        // Written straight to the label and not through the state, whose message() goes on
        // describing the latest take or change.
        m_status->setText(QStringLiteral("Nie można włączyć mikrofonu: %1").arg(m_capture->error()));
        return;
    }
    m_record->setText(QStringLiteral("Zatrzymaj"));
    m_record->setAccessibleName(QStringLiteral("Zatrzymaj"));
    m_status->setText(QStringLiteral("Powiedz: „%1”").arg(m_state.entries()[m_state.current()].text));
}

// The result of keep() is not needed here: whether the take was kept, refused or could not be
// saved, the line to show arrives through messageChanged.
void TFNagrajGlos::takeEnded()
{
    m_record->setText(QStringLiteral("Nagraj"));
    m_record->setAccessibleName(QStringLiteral("Nagraj"));
    m_state.keep(m_capture->take());
}

// Does nothing without a player, or during a take, when the microphone would hear the sentence.
void TFNagrajGlos::play()
{
    if (!m_player || m_capture->recording())
        return;
    // The queue is made at the first listening and then kept, so its finished signal is connected
    // just once.
    if (!m_queue) {
        m_queue = std::make_unique<SpeechQueue>(*m_player);
        // The pack is heard while the window plays from it, whatever voice
        // the main window has.
        connect(m_queue.get(), &SpeechQueue::finished, this, [] { applyRememberedVoice(); });
    }
    setVoicePack(m_state.packFolder());
    m_queue->play(sentenceSounds(m_state.entries()[m_state.current()]));
}

void TFNagrajGlos::removeSelected()
{
    m_state.removeCurrent();
}

void addRecordVoiceItem(QMenu* menu, QWidget* mainWindow, SoundPlayer* player)
{
    QAction* item = menu->addAction(QStringLiteral("Nagraj głos…"));
    item->setObjectName(QStringLiteral("MenuNagrajGlos"));
    // The lambda's own copies are const, so the window pointer lives behind a shared pointer where
    // it can be changed. The QPointer turns null when the closed window deletes itself; the next
    // click then makes a new window, while one still open is only brought to the front.
    auto window = std::make_shared<QPointer<TFNagrajGlos>>();
    QObject::connect(item, &QAction::triggered, mainWindow, [mainWindow, player, window] {
        if (!*window) {
            *window = new TFNagrajGlos(player, mainWindow);
            (*window)->setAttribute(Qt::WA_DeleteOnClose);
        }
        (*window)->show();
        (*window)->raise();
        (*window)->activateWindow();
    });
}

}  // namespace tikotak
