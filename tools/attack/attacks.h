// The attacks on a shared backend. Each gets a fresh backend, and a short form that runs with the tests.
#pragma once

#include "attack/target.h"

namespace attack {

// Honest players alone: the figures that the others are read against.
Outcome run_baseline(Target& target, bool short_form);
Outcome run_floods(Target& target, bool short_form);
// Many addresses and accounts storing statistics and making device accounts.
Outcome run_growth(Target& target, bool short_form);
Outcome run_uploads(Target& target, bool short_form);
// Many accounts on a few addresses filling one chat team, against a reader who polls as the game does.
Outcome run_teams(Target& target, bool short_form);
Outcome run_names(Target& target, bool short_form);
Outcome run_signin(Target& target, bool short_form);
// Strangers who would keep others from signing in: at a name, at the hashes, and at a shared address.
Outcome run_denial(Target& target, bool short_form);
// A key left in the throttles by every request from an ever new address.
Outcome run_throttles(Target& target, bool short_form);
Outcome run_memory(Target& target, bool short_form);
Outcome run_mail(Target& target, bool short_form);
Outcome run_saves(Target& target, bool short_form);
// Connections that trickle their requests a byte at a time, from many addresses.
Outcome run_slow(Target& target, bool short_form);
// The largest read, 256 times a batch, from 64 connections of one address, of two and of 32, that never read the
// answer; and from 48 connections of one address that read it and ask again.
Outcome run_unread(Target& target, bool short_form);
Outcome run_unread_pair(Target& target, bool short_form);
Outcome run_unread_crowd(Target& target, bool short_form);
Outcome run_reread(Target& target, bool short_form);
// Bodies of the largest size less their last byte, held open.
Outcome run_bodies(Target& target, bool short_form);
// Trickling connections from many addresses, as many as the server holds.
Outcome run_full(Target& target, bool short_form);
// giving_way.cpp: a server that holds 300 filled by 330 connections from 6 addresses that never read their
// answers, and by as many that send nothing; trickling connections from the address of 20 players; thousands
// of connections that only connect, and then close; and thousands that are answered once and kept.
Outcome run_unread_full(Target& target, bool short_form);
Outcome run_silent_full(Target& target, bool short_form);
Outcome run_shared_trickle(Target& target, bool short_form);
Outcome run_unbegun(Target& target, bool short_form);
Outcome run_kept(Target& target, bool short_form);
// reads.cpp: reads that cost more than they look.
Outcome run_looping(Target& target, bool short_form);
Outcome run_mixed(Target& target, bool short_form);
Outcome run_escapes(Target& target, bool short_form);
Outcome run_nesting(Target& target, bool short_form);
Outcome run_log(Target& target, bool short_form);
// answers.cpp: answers nobody takes or that are taken slowly, bodies held open at a shared address, and requests sent
// all at once on one connection.
Outcome run_unread_accounts(Target& target, bool short_form);
Outcome run_slow_readers(Target& target, bool short_form);
Outcome run_shared_bodies(Target& target, bool short_form);
Outcome run_pipelined(Target& target, bool short_form);
// work.cpp: large batches without a session from the players' own address, and batches full of sign-ins.
Outcome run_sessionless(Target& target, bool short_form);
Outcome run_logins(Target& target, bool short_form);
// TLS hellos as fast as a few threads send them, from a thousand addresses, never finished: half held open a while.
Outcome run_hellos(Target& target, bool short_form);

}  // namespace attack
