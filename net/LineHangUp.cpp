// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineHangUp.h"

#include <QTcpSocket>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

void HangUpOnceWritten(QTcpSocket* socket)
{
#ifdef Q_OS_UNIX
    if (socket->state() == QAbstractSocket::ConnectedState) {
        const auto shutSending = [socket] {
            if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
                ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, shutSending);
        // With nothing left to write no bytesWritten signal would come, so the check is also made
        // at once.
        shutSending();
        return;
    }
#endif
    socket->disconnectFromHost();
}
