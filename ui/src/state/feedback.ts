// The Feedback form's state, kept while the page runs (the editor itself
// exists only while the drawer is open), its checks and its payload.
import { signal } from '@preact/signals';
import { sendFeedback } from '../commands/commands';
import type { FeedbackPayload } from '../commands/types';
import { translate, type TranslationKey } from '../i18n/i18n';

export type Subject = 'general' | 'bug' | 'feature' | 'question' | 'other';
export type FeedbackStatus = 'idle' | 'invalid' | 'invalidEmail' | 'sending' | 'sent' | 'error';

export const SUBJECTS: readonly { value: Subject; key: TranslationKey }[] = [
  { value: 'general', key: 'feedback.subjectGeneral' },
  { value: 'bug', key: 'feedback.subjectBug' },
  { value: 'feature', key: 'feedback.subjectFeature' },
  { value: 'question', key: 'feedback.subjectQuestion' },
  { value: 'other', key: 'feedback.subjectOther' },
];

export const SUBJECT_PREFIX = 'Quorvanta Signage: ';
export const CLEAR_AFTER_SENT_MS = 3000;

export const feedbackForm = signal({ name: '', company: '', email: '', subject: 'general' as Subject });
export const feedbackStatus = signal<FeedbackStatus>('idle');
export const feedbackError = signal('');

/** A local part, "@", and a domain with a dot that has text on both sides; no blanks, one "@". */
export function isValidEmail(email: string): boolean {
  if (/\s/.test(email)) return false;
  const parts = email.split('@');
  if (parts.length !== 2 || parts[0] === '') return false;
  const domain = parts[1];
  const dot = domain.indexOf('.', 1);
  return dot > 0 && domain.slice(0, dot).length > 0 && dot < domain.length - 1;
}

/** What is wrong with the input, if anything; the company may be empty. */
export function checkFeedback(name: string, email: string, messageText: string): 'invalid' | 'invalidEmail' | null {
  if (name.trim() === '' || email.trim() === '' || messageText.trim() === '') return 'invalid';
  if (!isValidEmail(email.trim())) return 'invalidEmail';
  return null;
}

export function subjectLabel(subject: Subject): string {
  return SUBJECT_PREFIX + translate(SUBJECTS.find((s) => s.value === subject)!.key);
}

export function feedbackPayload(
  form: { name: string; company: string; email: string; subject: Subject },
  htmlBody: string,
): FeedbackPayload {
  const name = form.name.trim();
  const company = form.company.trim();
  return {
    displayName: company === '' ? name : `${name}, ${company}`,
    fromEmail: form.email.trim(),
    subject: subjectLabel(form.subject),
    htmlBody,
    attachments: [],
  };
}

let clearEditor: () => void = () => {};
/** The open editor registers how to empty itself. */
export function registerEditorClear(fn: () => void): () => void {
  clearEditor = fn;
  return () => {
    if (clearEditor === fn) clearEditor = () => {};
  };
}

export function clearFeedback(): void {
  feedbackForm.value = { name: '', company: '', email: '', subject: 'general' };
  feedbackStatus.value = 'idle';
  feedbackError.value = '';
  clearEditor();
}

export async function submitFeedback(htmlBody: string, messageText: string): Promise<void> {
  if (feedbackStatus.value === 'sending') return;
  const form = feedbackForm.value;
  const problem = checkFeedback(form.name, form.email, messageText);
  if (problem) {
    feedbackStatus.value = problem;
    return;
  }
  feedbackStatus.value = 'sending';
  feedbackError.value = '';
  try {
    await sendFeedback(feedbackPayload(form, htmlBody));
    feedbackStatus.value = 'sent';
    // Runs even when the drawer is closed meanwhile.
    setTimeout(clearFeedback, CLEAR_AFTER_SENT_MS);
  } catch (e) {
    feedbackStatus.value = 'error';
    feedbackError.value = e instanceof Error ? e.message : String(e);
  }
}
