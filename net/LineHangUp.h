// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTcpSocket;

// Hangs up a connected line once all that was written on it is sent, by
// shutting only its sending half: what the other side still sends keeps
// being read, so the system never answers it with a reset, which could wipe
// the last words (a goodbye) from the other side's buffer before they are
// read. The line goes when the other side hangs up too. A line that is not
// connected, or a system without half-closing, is simply disconnected.
void HangUpOnceWritten(QTcpSocket* socket);
