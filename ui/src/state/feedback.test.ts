import { afterEach, describe, expect, it, vi } from 'vitest';
import { setBridge } from '../bridge';
import { setLocale } from '../i18n/i18n';
import {
  checkFeedback,
  clearFeedback,
  feedbackForm,
  feedbackPayload,
  feedbackStatus,
  isValidEmail,
  submitFeedback,
} from './feedback';

afterEach(() => {
  setBridge(undefined);
  setLocale('en');
  clearFeedback();
  vi.useRealTimers();
});

describe('feedback checks', () => {
  it.each([
    ['ana@example.com', true],
    ['a@b.c', true],
    ['ana@example', false],
    ['ana@.com', false],
    ['ana@example.', false],
    ['@example.com', false],
    ['ana@@example.com', false],
    ['ana@exa@mple.com', false],
    ['an a@example.com', false],
    ['ana@example.com\t', false],
  ])('%s is valid: %s', (email, ok) => expect(isValidEmail(email)).toBe(ok));

  it.each([
    ['Ana', 'ana@example.com', 'Hi', null],
    ['  ', 'ana@example.com', 'Hi', 'invalid'],
    ['Ana', '', 'Hi', 'invalid'],
    ['Ana', 'ana@example.com', '   \n ', 'invalid'],
    ['Ana', 'ana@example', 'Hi', 'invalidEmail'],
  ])('name %j, e-mail %j, text %j gives %s', (name, email, text, result) =>
    expect(checkFeedback(name, email, text)).toBe(result),
  );
});

describe('feedback payload', () => {
  it('joins name and company, leaves out an empty company, and labels the subject in the language', () => {
    setLocale('de');
    const p = feedbackPayload({ name: ' Ana ', company: ' ', email: ' ana@example.com ', subject: 'general' }, '<p>x</p>');
    expect(p).toEqual({
      displayName: 'Ana',
      fromEmail: 'ana@example.com',
      subject: 'Quorvanta Signage: Allgemein',
      htmlBody: '<p>x</p>',
      attachments: [],
    });
    expect(feedbackPayload({ name: 'Ana', company: 'Shop AG', email: 'a@b.c', subject: 'bug' }, '').displayName).toBe(
      'Ana, Shop AG',
    );
  });

  it('sends once, then clears the form three seconds after success', async () => {
    vi.useFakeTimers();
    const sent: unknown[] = [];
    setBridge({ invoke: async (_c, a) => void sent.push(a.payload), listen: () => () => {} });
    feedbackForm.value = { name: 'Ana', company: '', email: 'ana@example.com', subject: 'feature' };
    const first = submitFeedback('<p>Hello</p>', 'Hello');
    void submitFeedback('<p>Hello</p>', 'Hello'); // ignored while sending
    await first;
    expect(sent).toHaveLength(1);
    expect(feedbackStatus.value).toBe('sent');
    vi.advanceTimersByTime(2999);
    expect(feedbackForm.value.name).toBe('Ana');
    vi.advanceTimersByTime(1);
    expect(feedbackForm.value).toEqual({ name: '', company: '', email: '', subject: 'general' });
    expect(feedbackStatus.value).toBe('idle');
  });
});
