#pragma once

#include <QList>
#include <QTextEdit>

// A web address found in a text: its first character and its length, in QString positions.
struct WebAddressSpan {
    int start = 0;
    int length = 0;
    bool operator==(const WebAddressSpan&) const = default;
};

// The web addresses of `text` as the rich edit's address detection marks them.
QList<WebAddressSpan> FindWebAddresses(const QString& text);

// Rich-edit box that underlines the web addresses in its text and reports a left click on one.
class TRichEditURL : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(bool OpenLinks MEMBER OpenLinks)

  public:
    explicit TRichEditURL(QWidget* parent = nullptr);

    // A clicked http or https address is also opened in the user's browser.
    bool OpenLinks = false;

  signals:
    void OnURLClick(const QString& url);

  protected:
    void mousePressEvent(QMouseEvent* e) override;

  private:
    void markAddresses();
    int characterAt(const QPoint& viewportPos) const;

    QList<WebAddressSpan> addresses;
};
