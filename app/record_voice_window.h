#pragma once

#include "voice/pack.h"
#include "voice/take.h"
#include "voice/wav.h"

#include <QDialog>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tikotak {

class Capture;
class SoundPlayer;
class SpeechQueue;

// What "Nagraj głos…" shows: the program's recordings, which of them the
// pack holds, the selected one, and what became of the latest take.
class VoiceRecording final : public QObject {
    Q_OBJECT
public:
    explicit VoiceRecording(QString packName, QObject* parent = nullptr);

    QString packName() const { return m_packName; }
    QString packFolder() const;
    const QList<pack::Entry>& entries() const { return m_entries; }
    bool recorded(int index) const { return m_recorded.value(index); }
    int recordedCount() const;
    // "57 z 224 nagranych".
    QString countText() const;

    int current() const { return m_current; }
    void setCurrent(int index);
    // The next one, or the first after the last.
    void next();

    // Cleans the take and keeps it as the current recording, written beside
    // the earlier one and renamed over it; a refused take leaves the earlier
    // one as it was. The line to show is in message().
    take::Refusal keep(const PcmSound& take);
    // Deletes the current recording: the built-in one is said again.
    bool removeCurrent();
    QString message() const { return m_message; }
    // Who recorded the pack, as its manifest says.
    QString author() const;
    bool setAuthor(const QString& author);
    // The terms others may use the recordings under, as the manifest says.
    QString licence() const;
    bool setLicence(const QString& licence);

signals:
    void currentChanged(int index);
    void recordedChanged(int index);
    void messageChanged(const QString& message);

private:
    void setMessage(const QString& message);
    // Changes one field of the manifest, made with the pack if need be; a
    // failure is shown as "<what failed>: <reason>".
    bool changeManifest(QString pack::Manifest::*field, const QString& value, const QString& failure);

    QString m_packName;
    QList<pack::Entry> m_entries;
    QList<bool> m_recorded;
    int m_current = 0;
    QString m_message;
};

// "Nagraj głos": a parent's or teacher's own recordings of the program's
// words, into the chosen voice pack (or a new one, "Mój głos").
class TFNagrajGlos final : public QDialog {
    Q_OBJECT
public:
    // The player says the sentences of "Odsłuchaj"; it must outlive the window.
    TFNagrajGlos(SoundPlayer* player, QWidget* parent = nullptr);
    ~TFNagrajGlos() override;

    VoiceRecording& state() { return m_state; }

    void record();  // starts a take, or ends the one under way
    void play();  // says the selected recording in its sentence
    void removeSelected();

private:
    void showRow(int index);
    void showCount();
    void takeEnded();

    VoiceRecording m_state;
    SoundPlayer* m_player;
    std::unique_ptr<Capture> m_capture;
    std::unique_ptr<SpeechQueue> m_queue;
    QTreeWidget* m_list = nullptr;
    QList<QTreeWidgetItem*> m_rows;
    QLabel* m_count = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_level = nullptr;
    QPushButton* m_record = nullptr;
    QPushButton* m_play = nullptr;
    QPushButton* m_remove = nullptr;
};

// The pack "Nagraj głos…" records into when none is chosen.
QString defaultRecordingPack();

// "Nagraj głos…" in the adults' part of the menu.
void addRecordVoiceItem(QMenu* menu, QWidget* mainWindow, SoundPlayer* player);

}  // namespace tikotak
