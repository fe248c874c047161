export interface EulaSection { title: string; paragraphs: string[] }
export interface Eula { intro: string[]; sections: EulaSection[]; copyright: string }
