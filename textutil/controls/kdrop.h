#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

// Makes one control accept files dragged from the desktop and reports their full paths.
class TKAddDrop : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWidget* Control READ control WRITE setControl)
    Q_PROPERTY(bool Active READ active WRITE setActive)

  public:
    explicit TKAddDrop(QObject* parent = nullptr);
    ~TKAddDrop() override;

    QWidget* control() const { return target; }
    void setControl(QWidget* control);
    bool active() const { return isActive; }
    void setActive(bool on);

  signals:
    // The list holds the dropped files' full paths in the order the desktop gave them.
    void OnDropFiles(QWidget* target, const QStringList& dropFiles);

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QWidget* dropSurface() const;
    void attach();
    void detach();

    QPointer<QWidget> target;
    QPointer<QWidget> surface;
    bool surfaceAcceptedDrops = false;
    bool isActive = true;
};
